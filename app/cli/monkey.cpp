#include "app/cli/monkey.h"

#include <cstring>
#include <ostream>
#include <string>

#include "host/headless/headless_platform.h"
#include "host/key_input.h"
#include "host/key_queue.h"
#include "host/keys.h"
#include "host/nv_words.h"
#include "host/power.h"
#include "host/power_cycle.h"
#include "measure/working_data.h"
#include "menus/menu_engine.h"
#include "results/result_memory.h"
#include "results/usb_transfer.h"
#include "results/wlan_screen.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "settings/setups.h"

namespace {
Monkey* activeMonkey = nullptr;

// A text kept in 16 words: its bytes, two to a word, the first in the low half.
std::string StoredText(uint32_t first) {
  std::string bytes;
  for (uint32_t w = first; w < first + 16; ++w) {
    auto word = static_cast<uint16_t>(NvReadWord(w));
    bytes += static_cast<char>(word & 0xFF);
    bytes += static_cast<char>(word >> 8);
  }
  return bytes;
}

// Nothing stored, or a text padded with zero bytes only.
bool PaddedText(const std::string& bytes) {
  size_t end = bytes.find('\0');
  return end == std::string::npos || bytes.find_first_not_of('\0', end) == std::string::npos;
}
// The firmware must be off this long after the power key at the latest.
constexpr uint64_t kUnwindLimitMs = 60000;
}  // namespace

Monkey::Monkey(HeadlessPlatform& platform, uint64_t keys, uint64_t seed, std::ostream& out,
               int& status)
    : platform_(platform), keys_(keys), seed_(seed), random_(seed), out_(out), status_(status) {}

Monkey::~Monkey() {
  if (activeMonkey == this) {
    activeMonkey = nullptr;
    SetPowerOffHook(nullptr);
  }
}

void Monkey::Start() {
  out_ << "monkey: seed " << seed_ << ", " << keys_ << " keys\n";
  activeMonkey = this;
  SetPowerOffHook(&Monkey::PowerOffHook);
  platform_.Schedule(0, [this] { Step(); });
}

void Monkey::PowerOffHook() {
  if (activeMonkey) activeMonkey->CheckPowerOff();
}

// Invariants at every power-off: the firmware ended only because of the power key, it left no
// editor in digit mode, nothing of the unwind sequence is left in the queue, and the settings
// written back were the user's own, every one in range; the result directory is sound and the
// store holds it as the working copy does; the measurement working data went back to the store
// valid, its multi-section table with possible lengths only.
void Monkey::CheckPowerOff() {
  ++powerOffs_;
  powerPending_ = false;
  if (PowerState != PowerStopping) Fail("the firmware ended without the power key");
  if (NumericMode()) Fail("digit mode was left on at power-off");
  if (keyQueue.readIndex != keyQueue.writeIndex) Fail("keys were left in the queue at power-off");
  if (setupsState.settingsParked != 0) Fail("the settings were still parked at power-off");
  for (int p = 0; p < kParamCount; ++p) {
    if (!ParamInRange(p)) Fail("a parameter was out of range at power-off");
  }
  if (!ResultDirectorySound(resultMemory.directory)) Fail("the result directory was not sound");
  uint16_t stored[kDirectoryWords], kept[kDirectoryWords];
  NvReadWords(reinterpret_cast<int16_t*>(stored), kNvResultDirectory, kDirectoryWords);
  DirectoryToWords(resultMemory.directory, kept);
  if (std::memcmp(stored, kept, sizeof stored) != 0)
    Fail("the stored result directory differs from the working copy");
  if (std::memcmp(NvWords + kNvWorkingData, workingData.words, sizeof workingData.words) != 0)
    Fail("the measurement working data was not written back");
  if (WorkingLong(WD_MARKER) != kWorkingDataMarker)
    Fail("the measurement working data went back without its marker");
  for (int s = 0; s < kSectionCount; ++s) {
    if (SectionLength(s) < 0 || SectionLength(s) > kSectionMaxLength)
      Fail("a multi-section cable length was impossible at power-off");
  }
  CheckTransferStore();
}

// The report switches are 0 or 1 with the reserved one 0, and their soft keys stayed in DATA
// TRANSFER; the stored network is none or a secured one of the scan, with a padded password.
// Counts the power-offs that found a report switched on or a network stored: the monkey reached
// those screens and worked them.
void Monkey::CheckTransferStore() {
  if (menuState.reportOptionsShown) Fail("the report keys were left shown at power-off");
  if (NvReadWord(kNvUsbOptions) != 0) Fail("the reserved report switch was not 0 at power-off");
  bool anyReport = false;
  for (uint32_t w = kNvUsbOptions + 1; w < kNvUsbOptions + kReportSwitchCount; ++w) {
    int16_t value = NvReadWord(w);
    if (value != 0 && value != 1) Fail("a report switch was neither 0 nor 1 at power-off");
    anyReport |= value == 1;
  }
  reportsOn_ += anyReport;

  const std::string name = StoredText(kNvNetworkName), password = StoredText(kNvNetworkPassword);
  if (!PaddedText(password)) Fail("the stored network password was not a padded text");
  if (name.find_first_not_of('\0') == std::string::npos) return;
  bool known = false;
  for (const WlanNetwork& network : wlanFoundNetworks) {
    std::string padded = network.name;
    padded.resize(name.size(), '\0');
    known |= network.security != kWlanSecurityOpen && name == padded;
  }
  if (!known) Fail("the stored network was not a secured network of the scan");
  ++networksStored_;
}

void Monkey::Fail(const char* what) {
  out_ << "monkey: FAILED after key " << sent_ << " (seed " << seed_ << "): " << what << "\n";
  status_ = 1;
  platform_.RequestQuit();
}

void Monkey::Step() {
  if (powerPending_ && platform_.Now() - powerPressedAt_ > kUnwindLimitMs)
    return Fail("the firmware did not switch off after the power key");
  if (sent_ >= keys_) {
    out_ << "monkey: " << sent_ << " keys, " << powerOffs_ << " power-offs, "
         << platform_.Now() / 1000 << " s of instrument time; a report switch on at " << reportsOn_
         << ", a network stored at " << networksStored_ << " power-offs\n";
    platform_.RequestQuit();
    return;
  }
  ++sent_;
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<uint64_t> pause(20, 700);
  int roll = percent(random_);
  uint64_t after = pause(random_);
  if (sent_ == 1 || roll < 2) {
    if (PowerState == PowerOn && !powerPending_) {
      powerPending_ = true;
      powerPressedAt_ = platform_.Now();
    }
    KeyButtonEvent(KiPower, 1);
  } else if (roll < 10) {
    // Hold an arrow or DEL: the button's repeat events over 0.6 to 2 seconds.
    static constexpr int kHeld[] = {6, 9, 11, 14, 13};
    int key = kHeld[std::uniform_int_distribution<int>(0, 4)(random_)];
    uint64_t duration = std::uniform_int_distribution<uint64_t>(600, 2000)(random_);
    ButtonRepeat button;
    KeyButtonEvent(key, button.Press());
    uint32_t interval = kButtonFirstRepeatMs;
    uint64_t t = 0;
    while (t + interval < duration) {
      t += interval;
      uint32_t next = 0;
      uint32_t count = button.TimerStep(&next);
      platform_.Schedule(t, [key, count] { KeyButtonEvent(key, count); });
      if (next) interval = next;
    }
    after += duration;
  } else {
    KeyButtonEvent(std::uniform_int_distribution<int>(1, 16)(random_), 1);
  }
  platform_.Schedule(after, [this] { Step(); });
}
