// The parameters in the non-volatile store: the word map, the build stamp that tells whether the
// stored contents were written by this build, the rebuild of the live table, the current-settings
// slot with its parking rule, and the language taken from the PC's locale.
#pragma once
#include <cstdint>

// The word map of NvWords.
constexpr uint32_t kNvUsbOptions = 0;        // 4 words, the USB report switches
constexpr uint32_t kNvNetworkName = 16;      // 16 words
constexpr uint32_t kNvNetworkPassword = 32;  // 16 words
constexpr uint32_t kNvWorkingData = 256;     // 173 words
constexpr uint32_t kNvResultDirectory = 512;
constexpr uint32_t kNvBuildStamp = 1012;  // 10 words, 20 characters without terminator
constexpr uint32_t kBuildStampWords = 10;
constexpr uint32_t kNvSetupCount = 1023;
constexpr uint32_t kNvSetupSlots = 1024;
constexpr uint32_t kNvSetupBudget = 1536;  // every setup slot and the current-settings slot
constexpr uint32_t kNvResultData = 2560;
constexpr uint32_t kNvLowWords = 512;  // words 0-511, cleared on a first start

// "Mmm dd yyyy hh:mm:ss": when this program was built.
extern const char BuildStamp[21];

// 0x55AA while the user's settings rest in the current-settings slot and the table holds
// something else (a stored setup or result being looked at).
constexpr int32_t kParked = 0x55AA;
extern int32_t settingsParked;

// Rebuilds the live table from the initial one, keeping the values when reset is 0 and the store
// holds this build's stamp; then writes the stamp. 1 when the stamp differed.
int ParamTableRebuild(int reset);
void SettingsPark();
void SettingsUnpark();
void SettingsSave();
// 1 when the stored setup count was out of range and had to be reset.
int SetupsOpen();
// Once per program run: the LANGUAGE of the PC's locale (German, Italian, Russian).
void LanguageFromLocale();

void ResetSettingsStoreState();
