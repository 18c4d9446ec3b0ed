// The parameters of a stored result: one or more parameter chunks of (storage code, length,
// data) entries, and the MEASURING MODE a result is saved under.
#include "results/result_params.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "measure/meas_result.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "ui/catalogue.h"

// Parameters first in each group, then the codes of their choice values.
const StorageCodePair StorageCodeTable[kStorageCodeCount] = {
    {1, PAR_RESULT_NAME},
    {2, PAR_RESULT_TIME},
    {4, PAR_OPERATOR_S_NAME},
    {5, PAR_SETUP_NAME},
    {6, PAR_SETUP_TIME},
    {10, PAR_MEASURING_MODE},
    {956, TX_VOLTAGE_MODE},
    {975, TX_QUICK_T},
    {976, TX_QUALITY_T},
    {977, TX_TEST_LEAD},
    {978, TX_R_2W},
    {979, TX_R_2W_GND},
    {980, TX_R_DIFF},
    {981, TX_INSULATION},
    {982, TX_C_2W},
    {983, TX_C_2W_GND},
    {984, TX_C_BALANCE},
    {985, TX_MURRAY},
    {986, TX_DC_K_PFM},
    {987, TX_AC_K_PFM},
    {988, TX_DC_R_K_PFM},
    {989, TX_AC_R_K_PFM},
    {990, TX_INTERRUPT},
    {991, TX_A_3_POINT},
    {222, TX_CONDITION},
    {47, TX_OFF_VALUE},
    {503, TX_NONE},
    {938, PAR_SETUP_TYPE},
    {939, TX_SETUP},
    {972, TX_CABLE},
    {941, PAR_CABLE_TYPE},
    {953, PAR_WIRE_CROSS_SECTION},
    {955, PAR_CABLE_TEMPERATURE},
    {964, PAR_MUTUAL_CAPACITANCE},
    {791, PAR_WIRE_TO_GND_CAPAC},
    {965, PAR_CABLE_RESISTANCE_20C},
    {966, PAR_WIRE_MATERIAL},
    {967, TX_CU},
    {968, TX_AL},
    {963, PAR_CABLE_LENGTH},
    {219, PAR_INPUT_MODE},
    {220, TX_NOISE_PROTECTED},
    {221, TX_HIGH_SENSITIVITY},
    {463, PAR_NOTES},
    {1071, PAR_SERIAL_NUMBER},
    {1074, PAR_SOFTWARE_VERSION},
};

// A result never carries the setup's name, time and type.
const uint16_t ResultExcludedCodes[3] = {5, 6, 938};

namespace {

// The setup's codes are skipped only on saving; ParamsDeserialize still accepts them.
bool Excluded(uint16_t code) {
  return std::find(std::begin(ResultExcludedCodes), std::end(ResultExcludedCodes), code) !=
         std::end(ResultExcludedCodes);
}

// Searches in table order and returns 0 when the text has no code, so a choice with such a value
// is stored as 0.
uint16_t CodeOfText(int32_t text) {
  for (const StorageCodePair& pair : StorageCodeTable) {
    if (pair.text == text) return pair.code;
  }
  return 0;
}

// Returns 0 for an unknown code. ParamsDeserialize then passes the entry over as a parameter, and
// for a choice the value becomes 0.
int32_t TextOfCode(uint16_t code) {
  for (const StorageCodePair& pair : StorageCodeTable) {
    if (pair.code == code) return pair.text;
  }
  return 0;
}

// Data words of a stored parameter: 1 for a switch, choice or 16-bit number, the text buffer's
// words, 2 for a date-time or 32-bit number, 0 for a type that is not stored.
int32_t DataWords(int position) {
  switch (ParamTypeAt(position)) {
    case PT_SWITCH:
    case PT_CHOICE:
    case PT_SHORT:
      return 1;
    case PT_TEXT:
      return ParamTextSize(position) / 2;
    case PT_DATETIME:
    case PT_LONG:
      return 2;
    default:
      return 0;
  }
}

struct ModeName {
  int16_t mode;
  int32_t text;
};
// A meas mode that is not listed, such as 118, gives 0 in MeasuringModeOf and no change in
// SetMeasuringModeFromMeasMode.
constexpr ModeName kMeasuringModes[] = {
    {11, TX_VOLTAGE_MODE}, {102, TX_QUICK_T},    {103, TX_QUALITY_T}, {104, TX_TEST_LEAD},
    {105, TX_R_2W},        {106, TX_R_2W_GND},   {107, TX_R_DIFF},    {108, TX_INSULATION},
    {109, TX_C_2W},        {110, TX_C_2W_GND},   {111, TX_C_BALANCE}, {112, TX_MURRAY},
    {113, TX_DC_K_PFM},    {114, TX_DC_R_K_PFM}, {115, TX_AC_K_PFM},  {116, TX_AC_R_K_PFM},
    {117, TX_INTERRUPT},   {120, TX_A_3_POINT},  {121, TX_CONDITION},
};

}  // namespace

// Fills one parameter chunk from table entry first on, skipping excluded codes, parameters missing
// from the table and types that are not stored. Returns the table index of the first entry that
// did not fit, to pass as first for the next chunk, or 0 when the rest fit; buffer[0] then holds
// the words used.
int32_t ParamsSerialize(uint16_t buffer[kChunkMaxWords], int32_t first) {
  buffer[1] = CHUNK_PARAMS;
  int32_t next = 2;
  for (int32_t k = std::max(first, 0); k < kStorageCodeCount; ++k) {
    const StorageCodePair& pair = StorageCodeTable[k];
    if (Excluded(pair.code)) continue;
    const int position = ParamFind(pair.text);
    const int32_t words = DataWords(position);
    if (position < 0 || words == 0) continue;
    // An entry needs 2 words of code and length besides its data and must end within 512 words, so
    // a 64-word text needs next to be at most 446.
    if (next + 2 + words > kChunkMaxWords) {
      buffer[0] = static_cast<uint16_t>(next);
      return k;
    }
    uint16_t* entry = buffer + next;
    entry[0] = pair.code;
    entry[1] = static_cast<uint16_t>(words);
    // Choices are stored by the code of their value text, so TX_AL is saved as 968.
    const int32_t value = ParamTable[position].value;
    switch (ParamTypeAt(position)) {
      case PT_CHOICE:
        entry[2] = CodeOfText(value);
        break;
      case PT_SWITCH:
      case PT_SHORT:
        entry[2] = static_cast<uint16_t>(value);
        break;
      case PT_TEXT: {
        const auto* text = reinterpret_cast<const uint8_t*>(ParamTextAt(position));
        for (int32_t i = 0; i < words; ++i) {
          // Two bytes go in each word, the first in the low byte, so "AB" gives 'A' | 'B' << 8.
          // The whole buffer is written, bytes after the terminator included.
          entry[2 + i] = static_cast<uint16_t>(text[2 * i] | text[2 * i + 1] << 8);
        }
        break;
      }
      default:  // date-time and 32-bit numbers: high half first
        // Example: 0x12345678 is stored as 0x1234 then 0x5678.
        entry[2] = static_cast<uint16_t>(static_cast<uint32_t>(value) >> 16);
        entry[3] = static_cast<uint16_t>(value);
        break;
    }
    next += 2 + words;
  }
  buffer[0] = static_cast<uint16_t>(next);
  return 0;
}

void ParamsDeserialize(const uint16_t chunk[kChunkMaxWords]) {
  if ((chunk[1] & 0x7F) != CHUNK_PARAMS) return;
  // A length word past the buffer is read as the buffer; an entry that would pass the end of
  // the chunk ends the walk.
  const int32_t end = std::min<int32_t>(chunk[0], kChunkMaxWords);
  int32_t p = 2;
  while (p + 2 <= end) {
    const uint16_t code = chunk[p];
    const int32_t length = chunk[p + 1];
    const uint16_t* data = chunk + p + 2;
    // p is advanced only after the bounds check and before the code is looked up, so an unknown
    // code or a mismatched length skips just that entry.
    if (p + 2 + length > end) break;
    p += 2 + length;

    const int32_t text = TextOfCode(code);
    const int position = ParamFind(text);
    if (text == 0 || position < 0) continue;
    switch (ParamTypeAt(position)) {
      case PT_CHOICE:
        // An unknown value code gives 0 here, left for ParamTableRebuild to check.
        if (length == 1) ParamTable[position].value = TextOfCode(data[0]);
        break;
      case PT_SWITCH:
        if (length == 1) ParamTable[position].value = data[0];
        break;
      case PT_SHORT:
        // The word is sign-extended, so 0xFFFB becomes -5.
        if (length == 1) ParamTable[position].value = static_cast<int16_t>(data[0]);
        break;
      case PT_TEXT:
        // A text longer than the buffer is skipped whole. A shorter one overwrites only its
        // leading bytes, and the rest of the buffer keeps its old bytes.
        if (length <= ParamTextSize(position) / 2) {
          char* buffer = ParamTextAt(position);
          for (int32_t i = 0; i < length; ++i) {
            buffer[2 * i] = static_cast<char>(data[i] & 0xFF);
            buffer[2 * i + 1] = static_cast<char>(data[i] >> 8);
          }
        }
        break;
      case PT_DATETIME:
      case PT_LONG:
        if (length == 2) {
          ParamTable[position].value = static_cast<int32_t>(uint32_t{data[0]} << 16 | data[1]);
        }
        break;
      default:
        break;
    }
  }
  // Checks every value and terminates every text.
  ParamTableRebuild(0);
}

// Returns 0 for a mode that is not in the table.
int32_t MeasuringModeOf(int16_t mode) {
  for (const ModeName& m : kMeasuringModes) {
    if (m.mode == mode) return m.text;
  }
  return 0;
}

// Leaves MEASURING MODE unchanged for a mode that is not in the table. The mode is read when this
// is called, so it must be set first.
void SetMeasuringModeFromMeasMode() {
  const int16_t mode = CurrentMeasMode();
  for (const ModeName& m : kMeasuringModes) {
    if (m.mode == mode) ParamSet(PAR_MEASURING_MODE, m.text);
  }
}
