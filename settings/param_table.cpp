/*
 * Holds the parameter records, the choice lists and the text area they point into. It also
 * provides the lookups and repairs that the settings code uses. ParamFind scans ParamTable by id
 * up to the record with id 0, and the by-id functions go through it. The position accessors return
 * 0, nullptr or kNoChoices for positions outside the table. ParamValidate repairs a record by its
 * type's rules, and ParamInRange checks the same rules without changing anything. ParamUpdateList
 * changes one field over a list of ids and validates each record it changes. UpdateWireResistance
 * derives Rl/2 and moves the cable rows between the edit and read-only groups.
 */
#include "settings/param_table.h"

#include <cstring>

#include "settings/param_actions.h"
#include "ui/catalogue.h"
#include "ui/fixed_point.h"

namespace {

// Choice lists: TextIds ending with 0. A PT_CHOICE record's low field holds the list's number.
constexpr int16_t kNoChoices[] = {0};
constexpr int16_t kOffTimes[] = {TX_OFF, TX_5_MIN, TX_15_MIN, TX_60_MIN, 0};
constexpr int16_t kLanguages[] = {TX_ENGLISH, TX_RUSSIAN, TX_GERMAN, TX_ITALIAN, 0};
constexpr int16_t kMeasuringModes[] = {TX_VOLTAGE_MODE, TX_QUICK_T,   TX_QUALITY_T,  TX_TEST_LEAD,
                                       TX_R_2W,         TX_R_2W_GND,  TX_R_DIFF,     TX_INSULATION,
                                       TX_C_2W,         TX_C_2W_GND,  TX_C_BALANCE,  TX_MURRAY,
                                       TX_DC_K_PFM,     TX_AC_K_PFM,  TX_DC_R_K_PFM, TX_AC_R_K_PFM,
                                       TX_INTERRUPT,    TX_A_3_POINT, TX_CONDITION,  0};
constexpr int16_t kSetupTypes[] = {TX_SETUP, TX_CABLE, 0};
constexpr int16_t kMaterials[] = {TX_CU, TX_AL, 0};
constexpr int16_t kInputModes[] = {TX_NOISE_PROTECTED, TX_HIGH_SENSITIVITY, 0};
constexpr int16_t kMethods[] = {TX_EN_50289_1_5_2001, TX_2_POLE,      TX_PHYSICAL,
                                TX_OPEN_LOOP,         TX_CLOSED_LOOP, 0};
constexpr int16_t kVoltages[] = {TX_100_V, TX_250_V, TX_500_V, 0};
constexpr int16_t kPolarities[] = {TX_POLARITY_A_PLUS, TX_POLARITY_A_MINUS, 0};
constexpr int16_t kRanges[] = {TX_300_MOHM, TX_10_GOHM, 0};
constexpr int16_t kAcDc[] = {TX_DC, TX_AC, 0};
constexpr int16_t kSlaveTypes[] = {TX_NONE, 0};

// Numbering starts at 1, so a low of 0 selects kNoChoices at index 0 of kChoiceLists. The order
// must match kChoiceLists, and kChoiceListCount comes out as 13.
enum : int32_t {
  CL_OFF_TIME = 1,
  CL_LANGUAGE,
  CL_MODE,
  CL_SETUP_TYPE,
  CL_MATERIAL,
  CL_INPUT_MODE,
  CL_METHOD,
  CL_VOLTAGE,
  CL_POLARITY,
  CL_RANGE,
  CL_ACDC,
  CL_SLAVE,
  kChoiceListCount,
};

// Indexed by the CL_ number held in a record's low field.
constexpr const int16_t* kChoiceLists[kChoiceListCount] = {
    kNoChoices, kOffTimes, kLanguages,  kMeasuringModes, kSetupTypes, kMaterials,  kInputModes,
    kMethods,   kVoltages, kPolarities, kRanges,         kAcDc,       kSlaveTypes,
};

// Text buffers: one area, each buffer at a fixed offset for the life of the program. A PT_TEXT
// value is the buffer's offset + 1.
enum : int32_t {
  // Each buffer but the last is 16 bytes, the size set in the records' high fields.
  TB_RESULT_NAME = 0,
  TB_SETUP_NAME = 16,
  TB_OPERATOR = 32,
  TB_SERIAL = 48,
  TB_SOFTWARE = 64,
  TB_CABLE_TYPE = 80,
  TB_NOTES = 96,
};
// NOTES is the last buffer and the only long one, so the area is 96 + 129 = 225 bytes.
static_assert(kParamTextAreaSize == TB_NOTES + 129);

// The type stays in the low bits, group and format are shifted into their fields, and more adds
// flags such as PF_SOFTKEY or PF_NOTSET. For numbers the format is the count of decimals:
// cross-section 1000 with format 2 is 10.00.
constexpr uint16_t Flags(int32_t type, int32_t group, int32_t format = 0, uint16_t more = 0) {
  return static_cast<uint16_t>(type | group << PF_GROUP_SHIFT | format << PF_FORMAT_SHIFT | more);
}

// Units.
constexpr int32_t kMm2 = TX_MM2, kOhmPerKm = TX_OHM_KM, kDegrees = TX_C, kMetres = TX_M,
                  kNfPerKm = TX_NF_KM;
// Packed into the NOTES record's unit field: 32 in the low byte and 4 above it, 32 | 1024 = 1056.
constexpr int32_t kNotesBox = 32 | 4 << 8;  // 32 characters a line, 4 lines

// Positions run from 0 to kParamCount − 1; the record with id 0 at kParamCount counts as outside.
bool InTable(int position) {
  return position >= 0 && position < kParamCount;
}

}  // namespace

// clang-format off
const ParamRecord ParamInitTable[kParamCount + 1] = {
    // id, help, value, low, high, unit, flags
    {PAR_RESULT_NAME, 0, TB_RESULT_NAME + 1, 0, 16, 0, Flags(PT_TEXT, GRP_EDIT)},
    {PAR_SETUP_NAME, 0, TB_SETUP_NAME + 1, 0, 16, 0, Flags(PT_TEXT, GRP_EDIT)},
    {PAR_OPERATOR_S_NAME, 0, TB_OPERATOR + 1, 0, 16, 0, Flags(PT_TEXT, GRP_EDIT)},
    {PAR_DATE_TIME, TX_CLOCK_HELP_PAGE, 0, 0, 0, 0, Flags(PT_DATETIME, GRP_EDIT, 1)},
    {PAR_SETUP_TIME, 0, 0, 0, 0, 0, Flags(PT_DATETIME, GRP_EDIT, 0)},
    {PAR_RESULT_TIME, 0, 0, 0, 0, 0, Flags(PT_DATETIME, GRP_READONLY, 0)},
    {PAR_POWER_OFF_TIME, 0, TX_15_MIN, CL_OFF_TIME, 0, 0, Flags(PT_CHOICE, GRP_EDIT)},
    {PAR_LIGHT_OFF_TIME, 0, TX_5_MIN, CL_OFF_TIME, 0, 0, Flags(PT_CHOICE, GRP_EDIT)},
    {PAR_KEY_BEEP, 0, 1, 0, 0, 0, Flags(PT_SWITCH, GRP_EDIT)},
    {PAR_SAVE_WARNING, 0, 1, 0, 0, 0, Flags(PT_SWITCH, GRP_EDIT)},
    {PAR_LOW_BATT_BEEP, 0, 1, 0, 0, 0, Flags(PT_SWITCH, GRP_EDIT)},
    {PAR_LANGUAGE, 0, TX_ENGLISH, CL_LANGUAGE, 0, 0, Flags(PT_CHOICE, GRP_EDIT)},
    {PAR_SERIAL_NUMBER, 0, TB_SERIAL + 1, 0, 16, 0, Flags(PT_TEXT, GRP_READONLY)},
    {PAR_SOFTWARE_VERSION, 0, TB_SOFTWARE + 1, 0, 16, 0, Flags(PT_TEXT, GRP_READONLY)},
    {PAR_SAVE, 0, ACT_RETURN_ARGUMENT, 0x1001, 0, 0, Flags(PT_ACTION, GRP_EDIT, 0, PF_SOFTKEY)},
    {PAR_APPLY, 0, ACT_RETURN_ARGUMENT, 0x1001, 0, 0, Flags(PT_ACTION, GRP_EDIT, 0, PF_SOFTKEY)},
    {PAR_MEASURING_MODE, 0, 0, CL_MODE, 0, 0, Flags(PT_CHOICE, GRP_EDIT)},
    {PAR_BLANK_SOFT_KEY, 0, 0, 0, 0, 0, Flags(PT_BLANK, GRP_BLANK, 0, PF_SOFTKEY)},
    {PAR_BLANK_ROW, 0, 0, 0, 0, 0, Flags(PT_BLANK, GRP_BLANK)},
    {PAR_SETUP_TYPE, 0, 0, CL_SETUP_TYPE, 0, 0, Flags(PT_CHOICE, GRP_HIDDEN)},
    {PAR_CABLE_TYPE, 0, TB_CABLE_TYPE + 1, 0, 16, 0, Flags(PT_TEXT, GRP_EDIT)},
    {PAR_WIRE_CROSS_SECTION, 0, 1000, 1, 30000, kMm2, Flags(PT_SHORT, GRP_EDIT, 2)},
    {PAR_WIRE_RESISTANCE_RL_2, 0, 1000, 6, 0, kOhmPerKm, Flags(PT_LONG, GRP_EDIT, 3)},
    {PAR_CABLE_TEMPERATURE, 0, 80, -999, 999, kDegrees, Flags(PT_SHORT, GRP_EDIT, 1)},
    {PAR_CABLE_LENGTH, 0, 1000, 1, 32000, kMetres, Flags(PT_SHORT, GRP_EDIT, 0, PF_NOTSET)},
    {PAR_MUTUAL_CAPACITANCE, 0, NoValue16, 1, 30000, kNfPerKm, Flags(PT_SHORT, GRP_EDIT, 1, PF_NOTSET)},
    {PAR_WIRE_TO_GND_CAPAC, 0, NoValue16, 1, 30000, kNfPerKm, Flags(PT_SHORT, GRP_EDIT, 1, PF_NOTSET)},
    {PAR_CABLE_RESISTANCE_20C, 0, 1840, 6, 0, kOhmPerKm, Flags(PT_LONG, GRP_EDIT, 3)},
    {PAR_WIRE_MATERIAL, 0, 0, CL_MATERIAL, 0, 0, Flags(PT_CHOICE, GRP_EDIT)},
    {PAR_EDIT, 0, ACT_EDIT_CABLE, 0, 0, 0, Flags(PT_ACTION, GRP_EDIT, 0, PF_SOFTKEY)},
    {PAR_USER, 0, ACT_USER_CABLES, 0, 0, 0, Flags(PT_ACTION, GRP_EDIT, 0, PF_SOFTKEY)},
    {PAR_STD, 0, ACT_STD_CABLES, 0, 0, 0, Flags(PT_ACTION, GRP_EDIT, 0, PF_SOFTKEY)},
    {PAR_INPUT_MODE, 0, 0, CL_INPUT_MODE, 0, 0, Flags(PT_CHOICE, GRP_EDIT)},
    {PAR_METHOD, 0, 0, CL_METHOD, 0, 0, Flags(PT_CHOICE, GRP_EDIT)},
    {PAR_VOLTAGE, 0, 0, CL_VOLTAGE, 0, 0, Flags(PT_CHOICE, GRP_EDIT)},
    {PAR_POLARITY, 0, 0, CL_POLARITY, 0, 0, Flags(PT_CHOICE, GRP_EDIT)},
    {PAR_RANGE, 0, 0, CL_RANGE, 0, 0, Flags(PT_CHOICE, GRP_EDIT)},
    {PAR_AC_DC, 0, 0, CL_ACDC, 0, 0, Flags(PT_CHOICE, GRP_EDIT)},
    {PAR_VRT72, 0, 0, 0, 0, 0, Flags(PT_SWITCH, GRP_EDIT)},
    {PAR_SLAVE_TYPE, 0, 0, CL_SLAVE, 0, 0, Flags(PT_CHOICE, GRP_EDIT)},
    {PAR_NOTES, 0, TB_NOTES + 1, 0, 129, kNotesBox, Flags(PT_TEXT, GRP_EDIT)},
    {0, 0, 0, 0, 0, 0, 0},
};
// clang-format on

ParamRecord ParamTable[kParamCount + 1];
// Shared by everything below: the text area, the cable lock and manual resistance flags, the guard
// of UpdateWireResistance and the time reference.
ParamStateRecord paramState;

// Id 0 never matches, since it ends the scan, so it is turned away at once. The first record with
// a matching id wins. After ResetParamState the first id is 0, so every lookup returns −1.
int ParamFind(ParamId id) {
  if (id == 0) return -1;
  for (int i = 0; ParamTable[i].id != 0; ++i) {
    if (ParamTable[i].id == id) return i;
  }
  return -1;
}

int32_t ParamGet(ParamId id) {
  int i = ParamFind(id);
  // An unknown id reads as 0, the same as a stored 0.
  return i < 0 ? 0 : ParamTable[i].value;
}

void ParamSet(ParamId id, int32_t value) {
  int i = ParamFind(id);
  // Unknown ids are ignored. The value is stored without ParamValidate, so a caller must validate
  // it if needed.
  if (i >= 0) ParamTable[i].value = value;
}

void ParamSetGroup(ParamId id, int32_t group) {
  int i = ParamFind(id);
  if (i < 0) return;
  uint16_t& flags = ParamTable[i].flags;
  // Only the group bits change; the group is masked after shifting, so too large a group cannot
  // reach the type, format or flag bits.
  flags =
      static_cast<uint16_t>((flags & ~PF_GROUP_MASK) | (group << PF_GROUP_SHIFT & PF_GROUP_MASK));
}

int32_t ParamType(ParamId id) {
  int i = ParamFind(id);
  return i < 0 ? 0 : ParamTypeAt(i);
}

int32_t ParamTypeAt(int position) {
  return InTable(position) ? ParamTable[position].flags & PF_TYPE_MASK : 0;
}
int32_t ParamGroupAt(int position) {
  return InTable(position) ? (ParamTable[position].flags & PF_GROUP_MASK) >> PF_GROUP_SHIFT : 0;
}
int32_t ParamFormatAt(int position) {
  return InTable(position) ? (ParamTable[position].flags & PF_FORMAT_MASK) >> PF_FORMAT_SHIFT : 0;
}

// The buffer belongs to the record's place in the table, not to whatever its value holds, and
// its size never exceeds the buffer, whatever the high field was changed to.
char* ParamTextAt(int position) {
  // The type and offset come from ParamInitTable, so changing a live record's type or value never
  // moves its buffer. The value is offset + 1, so 1 is taken off.
  if (!InTable(position) || (ParamInitTable[position].flags & PF_TYPE_MASK) != PT_TEXT) {
    return nullptr;
  }
  return paramState.textArea + ParamInitTable[position].value - 1;
}

int32_t ParamTextSize(int position) {
  if (ParamTextAt(position) == nullptr) return 0;
  // The live high may shrink the size but never grow it. For NOTES (capacity 129), a high of 40
  // gives 40, while 0 or 200 gives 129.
  int32_t size = ParamTable[position].high;
  int32_t capacity = ParamInitTable[position].high;
  if (size < 1 || size > capacity) size = capacity;
  return size;
}

char* ParamText(ParamId id) {
  return ParamTextAt(ParamFind(id));
}

const int16_t* ParamChoices(int position) {
  if (ParamTypeAt(position) != PT_CHOICE) return kNoChoices;
  int32_t list = ParamTable[position].low;
  // A low of 0, a negative low or a low of 13 or more selects the empty list.
  return list > 0 && list < kChoiceListCount ? kChoiceLists[list] : kNoChoices;
}

ParamActionFn ParamActionAt(int position) {
  if (ParamTypeAt(position) != PT_ACTION) return nullptr;
  int32_t action = ParamTable[position].value;
  // The value numbers the action in ParamActionTable; 0 and numbers outside it give nullptr.
  return action > 0 && action < kParamActionCount ? ParamActionTable[action] : nullptr;
}

int32_t ParamRunAction(int position) {
  ParamActionFn action = ParamActionAt(position);
  // The record's low field is passed to the action as its argument. A record without an action
  // gives 0, which adds nothing when results are ORed.
  return action == nullptr ? 0 : action(ParamTable[position].low);
}

namespace {

bool InChoices(const int16_t* list, int32_t value) {
  for (; *list != 0; ++list) {
    if (*list == value) return true;
  }
  return false;
}

bool NotSetAllowed(int position) {
  return (ParamTable[position].flags & PF_NOTSET) != 0;
}

}  // namespace

void ParamValidate(int position) {
  if (!InTable(position)) return;
  ParamRecord& r = ParamTable[position];
  switch (ParamTypeAt(position)) {
    case PT_TEXT:
      // The byte at the end of the size becomes 0, so SETUP NAME (16 bytes) holds at most 15
      // characters.
      ParamTextAt(position)[ParamTextSize(position) - 1] = 0;
      break;
    case PT_SWITCH:
      // Any non-zero value becomes 1.
      if (r.value != 0) r.value = 1;
      break;
    case PT_CHOICE: {
      const int16_t* list = ParamChoices(position);
      // A value missing from the list becomes its first entry, so a value of 0 for MATERIAL
      // becomes Cu. With the empty list it becomes 0.
      if (!InChoices(list, r.value)) r.value = list[0];
      break;
    }
    case PT_SHORT: {
      // The value is cut to 16 bits first, and NoValue16 is kept only with PF_NOTSET. Otherwise it
      // is clamped to low..high, also read as 16 bits. For example, 40000 for CROSS-SECTION
      // becomes −25536, which is clamped up to 1.
      int16_t v = static_cast<int16_t>(r.value);
      if (NotSetAllowed(position) && v == NoValue16) {
        r.value = NoValue16;
        break;
      }
      int32_t low = static_cast<int16_t>(r.low), high = static_cast<int16_t>(r.high);
      r.value = v < low ? low : v > high ? high : v;
      break;
    }
    case PT_LONG: {
      // Bounded by its digit count like an entry, so a damaged store cannot bring back a
      // negative or oversized number.
      if (NotSetAllowed(position) && r.value == NoValue32) break;
      // The bound comes from the digit count held in low, 6 for both resistance records.
      int32_t max = MaxForDigits(r.low);
      if (r.value < 0) r.value = 0;
      if (r.value > max) r.value = max;
      break;
    }
    default:
      break;
  }
}

// Checks the same rules as ParamValidate but changes nothing. A text is in range when a zero lies
// within its size.
bool ParamInRange(int position) {
  if (!InTable(position)) return false;
  const ParamRecord& r = ParamTable[position];
  switch (ParamTypeAt(position)) {
    case PT_TEXT:
      return std::memchr(ParamTextAt(position), 0, ParamTextSize(position)) != nullptr;
    case PT_SWITCH:
      return r.value == 0 || r.value == 1;
    case PT_CHOICE: {
      const int16_t* list = ParamChoices(position);
      // A choice record with no list is in range only at 0.
      return list[0] == 0 ? r.value == 0 : InChoices(list, r.value);
    }
    case PT_SHORT:
      if (NotSetAllowed(position) && r.value == NoValue16) return true;
      return r.value >= static_cast<int16_t>(r.low) && r.value <= static_cast<int16_t>(r.high);
    case PT_LONG:
      if (NotSetAllowed(position) && r.value == NoValue32) return true;
      return r.value >= 0 && r.value <= MaxForDigits(r.low);
    default:
      return true;
  }
}

// A type or group of −1 matches any record. The selector picks the field: 1 group, 2 value, 3 low,
// 4 high and 5 format; any other selector changes nothing but still validates. Unknown ids are
// skipped, and each changed record is validated at once, so a new low or high clamps its value.
void ParamUpdateList(const int32_t* list, int32_t type, int32_t group, int32_t selector,
                     int32_t newValue) {
  for (; *list != 0; ++list) {
    int i = ParamFind(*list);
    if (i < 0) continue;
    if (type != -1 && ParamTypeAt(i) != type) continue;
    // The group test runs before the change, so only the records now in the given group move.
    // UpdateWireResistance uses this to swap the cable rows between the edit and read-only groups.
    if (group != -1 && ParamGroupAt(i) != group) continue;
    ParamRecord& r = ParamTable[i];
    switch (selector) {
      case 1:
        ParamSetGroup(r.id, newValue);
        break;
      case 2:
        r.value = newValue;
        break;
      case 3:
        r.low = newValue;
        break;
      case 4:
        r.high = newValue;
        break;
      case 5:
        r.flags = static_cast<uint16_t>((r.flags & ~PF_FORMAT_MASK) |
                                        (newValue << PF_FORMAT_SHIFT & PF_FORMAT_MASK));
        break;
      default:
        break;
    }
    ParamValidate(i);
  }
}

namespace {
// The temperature and CABLE RESISTANCE 20C are not in this list, so locking leaves them editable.
constexpr int32_t kCableDataList[] = {PAR_CABLE_TYPE,
                                      PAR_WIRE_MATERIAL,
                                      PAR_WIRE_CROSS_SECTION,
                                      PAR_WIRE_RESISTANCE_RL_2,
                                      PAR_MUTUAL_CAPACITANCE,
                                      PAR_WIRE_TO_GND_CAPAC,
                                      0};
}  // namespace

// The flag makes a call that arrives while one is still running return at once.
void UpdateWireResistance() {
  if (paramState.wireResistanceRunning) return;
  paramState.wireResistanceRunning = true;
  if (!paramState.resistanceManual) {
    // The stored values have three and one decimals. With the defaults, 1840 becomes 1.840 Ohm/km
    // and 80 becomes 8.0 °C, and copper gives 1.840 × (1 + 0.00393 × (8.0 − 20)) × 1000 + 0.5 =
    // 1753.7, stored as 1753.
    float r20 = static_cast<float>(ParamGet(PAR_CABLE_RESISTANCE_20C)) * 0.001f;
    // Read as 16 bits, so a negative temperature stays negative.
    float t = static_cast<float>(static_cast<int16_t>(ParamGet(PAR_CABLE_TEMPERATURE))) * 0.1f;
    // Any material other than TX_AL uses copper's coefficient.
    float alpha = ParamGet(PAR_WIRE_MATERIAL) == TX_AL ? 0.00401f : 0.00393f;
    // Adding 0.5 before the conversion truncates rounds a positive result to the nearest whole
    // number.
    float r = r20 * (1.0f + alpha * (t - 20.0f)) * 1000.0f + 0.5f;
    // Bounded while still a float, so the conversion never overflows.
    if (r < 1.0f) r = 1.0f;
    if (r > 999999.0f) r = 999999.0f;
    ParamSet(PAR_WIRE_RESISTANCE_RL_2, static_cast<int32_t>(r));
  }
  // A manual resistance skips only the derivation; the rows are still locked or unlocked.
  if (paramState.cableDataLocked) {
    ParamUpdateList(kCableDataList, -1, GRP_EDIT, 1, GRP_READONLY);
  } else {
    ParamUpdateList(kCableDataList, -1, GRP_READONLY, 1, GRP_EDIT);
  }
  paramState.wireResistanceRunning = false;
}

void ResetParamState() {
  // The terminating record is zeroed too, so nothing can be found until the table is filled again.
  std::memset(ParamTable, 0, sizeof ParamTable);
  paramState = {};
}

// Both references point at positions in ParamTable, so they must be taken again whenever the table
// is rebuilt. The language reference is left as it was when LANGUAGE is not found, while the time
// reference becomes nullptr.
void ParamRefsRefresh() {
  int language = ParamFind(PAR_LANGUAGE);
  if (language >= 0) SetLanguageRef(&ParamTable[language].value);
  int time = ParamFind(PAR_RESULT_TIME);
  paramState.timeSavedRef = time < 0 ? nullptr : &ParamTable[time].value;
}
