/*
 * Saves and restores parameter values in fixed-size slots of the word store, laid out in the order
 * of ParamInitTable. Ordinary slots skip the parameters of SetupExclusionList, while slot
 * maxSetups keeps every parameter. ForEachStored works out each parameter's word offset in a slot,
 * and ReadParam and WriteParam convert between the table and those words. The count of stored
 * setups sits in word kNvSetupCount. setupsState.settingsParked marks the settings slot as holding
 * the user's values, and SettingsSave leaves that slot alone while it is marked.
 */
#include "settings/setups.h"

#include <cstring>

#include "host/nv_words.h"
#include "settings/nv_map.h"
#include "settings/settings_store.h"
#include "ui/catalogue.h"
#include "ui/message_box.h"

// The 0 at the end stops every scan, so an id of 0 can never be excluded.
const int32_t SetupExclusionList[] = {PAR_OPERATOR_S_NAME, PAR_DATE_TIME,     PAR_POWER_OFF_TIME,
                                      PAR_LIGHT_OFF_TIME,  PAR_LANGUAGE,      PAR_KEY_BEEP,
                                      PAR_SAVE_WARNING,    PAR_LOW_BATT_BEEP, PAR_RESULT_NAME,
                                      PAR_RESULT_TIME,     PAR_SERIAL_NUMBER, PAR_SOFTWARE_VERSION,
                                      PAR_SLAVE_TYPE,      PAR_INPUT_MODE,    PAR_METHOD,
                                      PAR_VOLTAGE,         PAR_POLARITY,      PAR_RANGE,
                                      PAR_VRT72,           PAR_NOTES,         0};

namespace {

// The widest parameter, NOTES, takes 64 words.
constexpr int32_t kMaxStoredWords = 64;

// Linear scan; list must end with 0 or the loop runs past its end.
bool Listed(const int32_t* list, int32_t id) {
  for (; *list != 0; ++list) {
    if (*list == id) return true;
  }
  return false;
}

bool InSetup(const ParamRecord& record) {
  return !Listed(SetupExclusionList, record.id);
}

int32_t SumWords(bool setupOnly) {
  int32_t total = 0;
  for (int p = 0; p < kParamCount; ++p) {
    if (!setupOnly || InSetup(ParamInitTable[p])) total += ParamStoredWords(ParamInitTable[p]);
  }
  return total;
}

// The slot layout walks the records of the initial table, so the widths in the store never
// follow a limit changed at run time.
template <typename Visit>
void ForEachStored(int32_t slot, Visit visit) {
  // Only the settings slot, maxSetups, takes the excluded parameters too.
  bool everything = slot == maxSetups;
  uint32_t word = SetupSlotStart(slot);
  for (int p = 0; p < kParamCount; ++p) {
    const ParamRecord& record = ParamInitTable[p];
    if (!everything && !InSetup(record)) continue;
    int32_t n = ParamStoredWords(record);
    // Skipped records do not advance word, so they take no space; the cap keeps the 64-word
    // buffers below from overflowing.
    if (n <= 0 || n > kMaxStoredWords) continue;
    visit(p, word, n);
    word += static_cast<uint32_t>(n);
  }
}

void ReadParam(int p, uint32_t word, int32_t n) {
  int16_t words[kMaxStoredWords];
  NvReadWords(words, word, static_cast<uint32_t>(n));
  ParamRecord& r = ParamTable[p];
  switch (ParamInitTable[p].flags & PF_TYPE_MASK) {
    case PT_SHORT:
      // A short is sign-extended, while switches and choices are zero-extended.
      r.value = words[0];
      break;
    case PT_SWITCH:
    case PT_CHOICE:
      r.value = static_cast<uint16_t>(words[0]);
      break;
    case PT_DATETIME:
    case PT_LONG:
      // Low half first: words 0x5678 then 0x1234 give 0x12345678.
      r.value = static_cast<int32_t>(static_cast<uint16_t>(words[0]) |
                                     static_cast<uint32_t>(static_cast<uint16_t>(words[1])) << 16);
      break;
    case PT_TEXT: {
      // Two characters per word, low byte first ('A' | 'B' << 8 gives "AB"); no terminator is
      // added here.
      char* text = ParamTextAt(p);
      for (int32_t i = 0; i < n; ++i) {
        auto w = static_cast<uint16_t>(words[i]);
        text[2 * i] = static_cast<char>(w & 0xFF);
        text[2 * i + 1] = static_cast<char>(w >> 8);
      }
      break;
    }
    default:
      break;
  }
}

void WriteParam(int p, uint32_t word, int32_t n) {
  int16_t words[kMaxStoredWords];
  // Unsigned so that value >> 16 shifts in zeros.
  auto value = static_cast<uint32_t>(ParamTable[p].value);
  switch (ParamInitTable[p].flags & PF_TYPE_MASK) {
    case PT_TEXT: {
      const char* text = ParamTextAt(p);
      for (int32_t i = 0; i < n; ++i) {
        auto low = static_cast<uint8_t>(text[2 * i]);
        auto high = static_cast<uint8_t>(text[2 * i + 1]);
        words[i] = static_cast<int16_t>(low | high << 8);
      }
      break;
    }
    default:
      words[0] = static_cast<int16_t>(value & 0xFFFF);
      // One-word types keep only the low half, e.g. -5 is stored as 0xFFFB.
      if (n > 1) words[1] = static_cast<int16_t>(value >> 16);
      break;
  }
  NvWriteWords(word, words, static_cast<uint32_t>(n));
}

}  // namespace

void SetSetupCount(int32_t count) {
  auto word = static_cast<int16_t>(count);
  NvWriteWords(kNvSetupCount, &word, 1);
}

int32_t ParamStoredWords(const ParamRecord& record) {
  switch (record.flags & PF_TYPE_MASK) {
    case PT_SWITCH:
    case PT_CHOICE:
    case PT_SHORT:
      return 1;
    case PT_TEXT:
      return record.high / 2;
    case PT_DATETIME:
    case PT_LONG:
      return 2;
    default:
      return 0;
  }
}

const int32_t settingsWords = SumWords(false);
const int32_t setupWords = SumWords(true);
// The slots plus the settings slot must fit the budget: 44 slots of 31 words need 1364 words, and
// the settings slot adds 144 more.
const int32_t maxSetups = (static_cast<int32_t>(kNvSetupBudget) - settingsWords) / setupWords;

uint32_t SetupSlotStart(int32_t slot) {
  return kNvSetupSlots + static_cast<uint32_t>(slot * setupWords);
}

int32_t SetupCount() {
  int16_t count = NvReadWord(kNvSetupCount);
  // A count equal to maxSetups is accepted.
  return count < 0 || count > maxSetups ? 0 : count;
}

// i may be maxSetups, the settings slot; a null list loads everything.
void SetupLoad(int32_t i, const int32_t* list) {
  if (i < 0 || i > maxSetups) return;
  ForEachStored(i, [list](int p, uint32_t word, int32_t n) {
    if (list == nullptr || Listed(list, ParamInitTable[p].id)) ReadParam(p, word, n);
  });
  // Loaded words are not checked on their own, so the rebuild has to run after every load.
  ParamTableRebuild(0);
}

// Slot 0 gives the layout of every stored setup; the return value can exceed capacity, which tells
// the caller how many fields the slot has.
int32_t SetupFields(SetupField* fields, int32_t capacity) {
  int32_t n = 0;
  ForEachStored(0, [&](int p, uint32_t, int32_t words) {
    if (n < capacity) fields[n] = {ParamInitTable[p].id, words};
    ++n;
  });
  return n;
}

void SetupWrite(int32_t i) {
  if (i < 0 || i > maxSetups) return;
  ForEachStored(i, WriteParam);
}

int32_t SetupDelete(int32_t i, bool ask) {
  int32_t count = SetupCount();
  if (i < 0 || i >= count) return 0;
  if (ask && AskConfirm(TX_DELETE, TX_DELETE_SETUP_CONFIRM) == 0) return 0;
  // Slots are moved down towards lower addresses. With count 3 and i 0, 2 × setupWords words move
  // from slot 1 to slot 0, and the old last slot lies beyond the new count.
  if (i < count - 1) {
    NvCopyWords(SetupSlotStart(i), SetupSlotStart(i + 1),
                static_cast<uint32_t>((count - 1 - i) * setupWords));
  }
  SetSetupCount(count - 1);
  return 1;
}

int32_t SetupsErase(bool ask) {
  if (ask && AskConfirm(TX_EMPTY, TX_DELETE_ALL_SETUPS_CONFIRM) == 0) return 0;
  // Only the count is cleared; the slot words stay.
  SetSetupCount(0);
  if (!ask) setupsState.settingsParked = 0;
  return 1;
}

SetupsStateRecord setupsState;

// Written before the flag is set, because SettingsSave skips the slot once the flag is set.
void SettingsPark() {
  SetupWrite(maxSetups);
  setupsState.settingsParked = kParked;
}

void SettingsUnpark() {
  if (setupsState.settingsParked != kParked) return;
  SetupLoad(maxSetups, nullptr);
  setupsState.settingsParked = 0;
}

void SettingsSave() {
  if (setupsState.settingsParked != kParked) SetupWrite(maxSetups);
}

int SetupsOpen() {
  // Marks the settings as parked whatever the count is.
  setupsState.settingsParked = kParked;
  int16_t count = NvReadWord(kNvSetupCount);
  if (count < 0 || count > maxSetups) {
    NvWords[kNvSetupCount] = 0;
    return 1;
  }
  return 0;
}

void ResetSetupsState() {
  setupsState = {};
}
