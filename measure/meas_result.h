// The measurement result record: which test ran, with which settings, what its runs delivered.
// Results are stored as a copy of its 16-bit words, so its layout is a storage format: fields sit
// at fixed byte offsets, little-endian, aligned to 2 bytes only (a float may start at an offset
// that is not a multiple of 4). The record is therefore kept as words and its fields are read and
// written through their byte offsets, never through a compiler's struct layout.
#pragma once
#include <cstdint>

struct MeasModeDescriptor;

// A float at or above this counts as "nothing measured".
constexpr float NoValue = 1e20f;
inline bool IsNoValue(float v) {
  return v >= NoValue;
}

constexpr int kMeasResultWords = 171;  // 342 bytes
constexpr int kCompanionWords = 151;   // cableDataLevel, cableKind, 149 words of cable data

// Byte offsets of the record's fields.
enum : int32_t {
  MR_HEADER = 0,
  MR_MEAS_MODE = 2,
  MR_VARIANT = 4,
  MR_FLAGS = 6,
  MR_RISO = 8,
  MR_R_AE = 12,
  MR_R_BE = 16,
  MR_RESERVED_20 = 20,
  MR_FAE = 24,
  MR_FBE = 28,
  MR_VDC_AB = 32,
  MR_VDC_AE = 36,
  MR_VDC_BE = 40,
  MR_VAC_AB = 44,
  MR_VAC_AE = 48,
  MR_VAC_BE = 52,
  MR_RESERVED_56 = 56,
  MR_V_AE2 = 60,
  MR_V_BE2 = 64,
  MR_FAULTY_WIRE = 68,
  MR_LXL = 70,
  MR_RL = 74,
  MR_RX = 78,
  MR_RA = 82,
  MR_RB = 86,
  MR_RESERVED_90 = 90,
  MR_R_E = 94,
  MR_DR = 98,
  MR_RESERVED_102 = 102,
  MR_C_AB = 106,
  MR_C_AE = 110,
  MR_C_BE = 114,
  MR_CRATIO = 118,
  MR_DC = 122,
  MR_BAL = 126,
  MR_LENGTH = 130,
  MR_RESERVED_134 = 134,  // 8 bytes
  MR_SLAVE_CODE = 142,
  MR_INPUT_MODE = 144,
  MR_AUX = 146,  // 13 floats
  MR_RUN_AREA = 198,
  MR_END = 342,
  // The companion block follows the record.
  MR_CABLE_DATA_LEVEL = 342,
  MR_CABLE_KIND = 344,
  MR_CABLE_DATA = 346,  // 149 words
  MR_COMPANION_END = 644,
};
constexpr int kAuxCount = 13;

// Flags bits.
constexpr int16_t MRF_OVERDRIVEN = 1;
// Input modes.
constexpr int16_t kInputNoiseProtected = 4;
constexpr int16_t kInputHighSensitivity = 2;

struct MeasResultRecord {
  uint16_t words[kMeasResultWords + kCompanionWords];
};
extern MeasResultRecord MeasResult;

// Field access by byte offset (even, inside the record and its companion block; anything else
// reads 0 and writes nothing).
int16_t MrShort(int32_t offset);
void MrSetShort(int32_t offset, int16_t value);
float MrFloat(int32_t offset);
void MrSetFloat(int32_t offset, float value);

// True when V_aE2 or V_bE2 holds a value: the pictures then show the voltage sources.
bool WireVoltagesRecorded();

int16_t CurrentMeasMode();
// The descriptor of the mode in the record, or null for a mode the instrument does not have.
const MeasModeDescriptor* CurrentModeDescriptor();
void SetMeasMode(int16_t mode);

// Clears the record for a new measurement cycle of the test whose MeasMode it already holds.
void ClearResults();

void ResetMeasResultState();
