// Where the settings, setups and results live in the non-volatile words (NvWords).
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
