/*
 * Holds the single WLAN settings record; ResetWlanSettings writes the default password and address
 * into it, each cut to its field size by snprintf.
 */
#include "results/wlan_settings.h"

#include <cstdio>

WlanSettingsRecord wlanSettings;

namespace {
constexpr const char* kDefaultDemoPassword = "korvan123";
constexpr const char* kDefaultAddress = "192.168.10.1";
}  // namespace

void ResetWlanSettings() {
  std::snprintf(wlanSettings.demoPassword, sizeof wlanSettings.demoPassword, "%s",
                kDefaultDemoPassword);
  std::snprintf(wlanSettings.address, sizeof wlanSettings.address, "%s", kDefaultAddress);
}
