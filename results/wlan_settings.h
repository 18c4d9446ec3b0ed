// Settings of the demonstration's wireless network: the password the instrument remembers for
// network1 whenever the WLAN screen opens, and the instrument's own address shown to the user.
// They are settings, not part of the screen: a build for a show can set other values here.
#pragma once

constexpr int kWlanTextSize = 33;     // up to 32 characters and the terminator
constexpr int kWlanAddressSize = 16;  // dotted IPv4 "255.255.255.255" and the terminator

struct WlanSettingsRecord {
  char demoPassword[kWlanTextSize];
  char address[kWlanAddressSize];
};
extern WlanSettingsRecord wlanSettings;

// Back to the defaults: a 9-character demonstration password and a private address.
void ResetWlanSettings();
