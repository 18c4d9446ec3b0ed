// The WLAN screen: scan for wireless networks, pick one, type its password, connect and show the
// address under which a PC browser reaches the instrument. There is no radio: the scan always
// finds the same three networks and every connection succeeds after a fixed wait.
#pragma once
#include <cstdint>

#include "results/wlan_settings.h"

constexpr int16_t kWlanSecurityOpen = 7;  // any other kind is secured

struct WlanNetwork {
  const char* name;  // at most 32 characters
  int16_t security;
};
constexpr int kWlanNetworkCount = 3;
extern const WlanNetwork wlanFoundNetworks[kWlanNetworkCount];

// The network the instrument remembers while the screen is open. It starts as network1 with the
// demonstration password each time the screen opens; the stored copies are not read back.
struct WlanRecord {
  char rememberedName[kWlanTextSize];
  char rememberedPassword[kWlanTextSize];
  int32_t selected;  // index into wlanFoundNetworks
};
extern WlanRecord wlan;

// Handler of WLAN in the main menu; returns 0.
int WlanScreen(int16_t textId);

void ResetWlanState();
