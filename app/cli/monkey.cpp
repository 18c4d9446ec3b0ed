#include "app/cli/monkey.h"

#include <cstring>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "cables/cable_library.h"
#include "host/headless/headless_platform.h"
#include "host/instrument_view.h"
#include "host/key_input.h"
#include "host/key_queue.h"
#include "host/keys.h"
#include "host/nv_words.h"
#include "host/power.h"
#include "host/power_cycle.h"
#include "host/screen_text.h"
#include "measure/working_data.h"
#include "menus/menu_engine.h"
#include "results/result_memory.h"
#include "results/usb_transfer.h"
#include "results/wlan_screen.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "settings/setups.h"
#include "ui/catalogue.h"
#include "ui/soft_keys.h"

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

constexpr int kPowerPerMille = 5;
constexpr int kHoldPerMille = 60;

// How often each key is pressed, in parts of the sum. The keys that lead deeper come first: the
// soft keys (SAVE, RECALL, DELETE, the editors' choices), ENTER that opens a list's item, START
// STOP that measures on a start screen, and the arrows that choose; ESC, which leaves a screen,
// and the keys that only show something are rarer, so that a run gets to the bottom of the menu
// tree and works the screens there before it comes back.
struct KeyWeight {
  int key;
  int weight;
};
constexpr KeyWeight kKeyWeights[] = {
    {.key = KiF1, .weight = 8},     {.key = KiF2, .weight = 8},
    {.key = KiF3, .weight = 8},     {.key = KiF4, .weight = 8},
    {.key = KiEnter, .weight = 16}, {.key = KiStartStop, .weight = 10},
    {.key = KiDown, .weight = 10},  {.key = KiUp, .weight = 6},
    {.key = KiLeft, .weight = 4},   {.key = KiRight, .weight = 4},
    {.key = KiPageUp, .weight = 2}, {.key = KiPageDown, .weight = 2},
    {.key = KiEsc, .weight = 4},    {.key = KiDel, .weight = 3},
    {.key = KiHelp, .weight = 2},   {.key = KiPrint, .weight = 1},
};

// The soft key (1-4) whose box shows the text now, or 0: read from the visible texts, so it is
// found where the label is plain ASCII in the current language (English, German, Italian).
int SoftKeyShowing(int32_t textId, const std::vector<VisibleText>& texts) {
  const std::string label = CurrentText(textId);
  for (const VisibleText& t : texts) {
    if (t.y < kSoftKeyY || t.text != label) continue;
    for (int n = 0; n < 4; ++n)
      if (t.x >= softKeyBoxes[n].x && t.x < softKeyBoxes[n].x + softKeyBoxes[n].width) return n + 1;
  }
  return 0;
}

int WeightedKey(std::mt19937_64& random) {
  int total = 0;
  for (const KeyWeight& k : kKeyWeights) total += k.weight;
  int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
  for (const KeyWeight& k : kKeyWeights) {
    if (pick < k.weight) return k.key;
    pick -= k.weight;
  }
  return KiEnter;
}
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
  if (InstrumentPower() != PowerStopping) Fail("the firmware ended without the power key");
  if (NumericMode()) Fail("digit mode was left on at power-off");
  if (KeyEventsWaiting()) Fail("keys were left in the queue at power-off");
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
  int16_t storedWorking[std::size(workingData.words)];
  NvReadWords(storedWorking, kNvWorkingData, std::size(storedWorking));
  if (std::memcmp(storedWorking, workingData.words, sizeof storedWorking) != 0)
    Fail("the measurement working data was not written back");
  if (WorkingLong(WD_MARKER) != kWorkingDataMarker)
    Fail("the measurement working data went back without its marker");
  for (int s = 0; s < kSectionCount; ++s) {
    if (SectionLength(s) < 0 || SectionLength(s) > kSectionMaxLength)
      Fail("a multi-section cable length was impossible at power-off");
  }
  CheckCableLibrary();
  CheckTransferStore();
}

// Every cable library screen was left: the applied cable unlocked and derived again, no editor
// open and the multi-section editor's backup given back. Counts the power-offs that found a
// multi-section cable stored: the monkey reached the editor and saved sections.
void Monkey::CheckCableLibrary() {
  if (paramState.cableDataLocked) Fail("the applied cable was left locked at power-off");
  if (paramState.resistanceManual)
    Fail("the cable editor's manual resistance was left on at power-off");
  if (cableLibrary.openEditors != 0) Fail("a multi-section editor was left open at power-off");
  if (cableLibrary.backupA.held) Fail("the multi-section editor kept its backup at power-off");
  sectionsStored_ += SectionLength(0) > 0;
}

// The report switches are 0 or 1 with the reserved one 0, and their soft keys stayed in DATA
// TRANSFER; the stored network is none or a secured one of the scan, with a padded password.
// Counts the power-offs that found a report switched on or a network stored: the monkey reached
// those screens and worked them.
void Monkey::CheckTransferStore() {
  if (usbTransfer.reportOptionsShown) Fail("the report keys were left shown at power-off");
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

// A key by its weight, looking at the soft keys first: SAVE is taken often, so that results are
// saved and the memory fills; EMPTY (every result at once) seldom, so that it does not empty the
// memory again before it is full.
int Monkey::DeeperKey() {
  std::uniform_int_distribution<int> percent(0, 99);
  const std::vector<VisibleText> texts = DisplayedTexts(kSoftKeyY);  // the soft keys' row
  if (const int save = SoftKeyShowing(TX_SAVE, texts); save > 0 && percent(random_) < 40)
    return KiF1 + save - 1;
  const int empty = SoftKeyShowing(TX_EMPTY, texts);
  int key = WeightedKey(random_);
  while (empty > 0 && key == KiF1 + empty - 1 && percent(random_) < 95) key = WeightedKey(random_);
  return key;
}

void Monkey::Step() {
  if (powerPending_ && platform_.Now() - powerPressedAt_ > kUnwindLimitMs)
    return Fail("the firmware did not switch off after the power key");
  reach_.Look();
  if (sent_ >= keys_) {
    out_ << "monkey: " << sent_ << " keys, " << powerOffs_ << " power-offs, "
         << platform_.Now() / 1000 << " s of instrument time; a report switch on at " << reportsOn_
         << ", a network stored at " << networksStored_ << ", a multi-section cable stored at "
         << sectionsStored_ << " power-offs\n";
    reach_.Report(out_);
    platform_.RequestQuit();
    return;
  }
  ++sent_;
  // Per mille: the power key now and then (often enough to check many power-offs, seldom enough
  // to let a run get deep), a held key, or one key by its weight.
  std::uniform_int_distribution<int> perMille(0, 999);
  std::uniform_int_distribution<uint64_t> pause(20, 700);
  int roll = perMille(random_);
  uint64_t after = pause(random_);
  if (sent_ == 1 || roll < kPowerPerMille) {
    if (InstrumentPower() == PowerOn && !powerPending_) {
      powerPending_ = true;
      powerPressedAt_ = platform_.Now();
    }
    KeyButtonEvent(KiPower, 1);
  } else if (roll < kPowerPerMille + kHoldPerMille) {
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
    KeyButtonEvent(DeeperKey(), 1);
  }
  platform_.Schedule(after, [this] { Step(); });
}
