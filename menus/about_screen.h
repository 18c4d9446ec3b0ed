// The instrument's identity texts and the ABOUT screen that shows them.
#pragma once
#include <cstdint>

struct IdentityRecord {
  char deviceType[16];
  char serialNumber[16];
  char internalId[16];
  char cpuCardNumber[16];
  char calibrationDate[16];
  char bootVersion[16];
  char wlanVersion[16];
  char softwareVersion[16];
};
extern IdentityRecord identity;

// Copies the fixed values of the demonstration instrument; run at every power-on.
void IdentitySetup();
// Status line k (0-7): the label in the current language, a tab, the value; k >= 8 empty.
void StatusLine(int k, char* out, int capacity);
// The ABOUT screen: returns 0 after ESC.
int AboutScreen();

void ResetIdentityState();
