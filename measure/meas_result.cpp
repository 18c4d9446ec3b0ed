/*
 * Keeps the result record and its companion block as 16-bit words, reading and writing fields by
 * byte offset through bounds-checked helpers, and clears the record for each cycle. ClearResults
 * needs the mode to be set beforehand, because the current mode's descriptor picks the extra run
 * floats it clears and the starting variant.
 */
#include "measure/meas_result.h"

#include <cstring>

#include "measure/meas_modes.h"
#include "measure/run_layouts.h"

MeasResultRecord MeasResult;

namespace {

// 322 words, which is the 644 bytes up to MR_COMPANION_END.
constexpr int32_t kWords = kMeasResultWords + kCompanionWords;

// Example: at offset 642, one word gives 321 + 1 = 322 and passes, while a float there needs 2
// words and fails. Odd and negative offsets always fail.
bool WordAt(int32_t offset, int32_t words) {
  return offset >= 0 && (offset & 1) == 0 && offset / 2 + words <= kWords;
}

// Floats every cycle starts without, besides the run of floats from 8 to 64 and the auxiliary
// values.
constexpr int16_t kClearedFloats[] = {
    MR_RESERVED_102, MR_LXL,  MR_RL,   MR_RX,     MR_RA, MR_RB,  MR_R_E,
    MR_C_AB,         MR_C_AE, MR_C_BE, MR_CRATIO, MR_DC, MR_BAL, MR_LENGTH,
};

}  // namespace

int16_t MrShort(int32_t offset) {
  if (!WordAt(offset, 1)) return 0;
  return static_cast<int16_t>(MeasResult.words[offset / 2]);
}

void MrSetShort(int32_t offset, int16_t value) {
  if (!WordAt(offset, 1)) return;
  MeasResult.words[offset / 2] = static_cast<uint16_t>(value);
}

// Little-endian: the word at the lower offset holds the low half of the float's bits.
float MrFloat(int32_t offset) {
  if (!WordAt(offset, 2)) return 0;
  // The low word goes to bits 0-15 and the high word to bits 16-31. memcpy then reinterprets those
  // bits as a float.
  uint32_t bits = MeasResult.words[offset / 2] | uint32_t{MeasResult.words[offset / 2 + 1]} << 16;
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

void MrSetFloat(int32_t offset, float value) {
  if (!WordAt(offset, 2)) return;
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  MeasResult.words[offset / 2] = static_cast<uint16_t>(bits);
  MeasResult.words[offset / 2 + 1] = static_cast<uint16_t>(bits >> 16);
}

bool WireVoltagesRecorded() {
  return !IsNoValue(MrFloat(MR_V_AE2)) || !IsNoValue(MrFloat(MR_V_BE2));
}

int16_t CurrentMeasMode() {
  return MrShort(MR_MEAS_MODE);
}

const MeasModeDescriptor* CurrentModeDescriptor() {
  return ModeDescriptor(CurrentMeasMode());
}

void SetMeasMode(int16_t mode) {
  MrSetShort(MR_MEAS_MODE, mode);
}

void ClearResults() {
  MrSetShort(MR_HEADER, 0);
  MrSetShort(MR_CABLE_DATA_LEVEL, 2);
  MrSetShort(MR_CABLE_KIND, 0);
  MrSetShort(MR_FAULTY_WIRE, 0);
  MrSetShort(MR_FLAGS, 0);
  MrSetShort(MR_SLAVE_CODE, 0);
  // Every float from MR_RISO (8) to MR_V_BE2 (64) in steps of 4, which is 15 fields.
  for (int32_t offset = MR_RISO; offset <= MR_V_BE2; offset += 4) MrSetFloat(offset, NoValue);
  for (int16_t offset : kClearedFloats) MrSetFloat(offset, NoValue);
  for (int16_t offset : kRunAreaClearedEveryCycle) MrSetFloat(offset, NoValue);
  for (int i = 0; i < kAuxCount; ++i) MrSetFloat(MR_AUX + 4 * i, NoValue);

  // Read after the common clearing, so the mode must already be in the record. A mode without a
  // descriptor clears only the common fields and starts at variant 0.
  const MeasModeDescriptor* d = CurrentModeDescriptor();
  if (d != nullptr) {
    // Zero entries are skipped rather than ending the loop.
    for (int16_t offset : d->clearedRunFloats) {
      if (offset != 0) MrSetFloat(offset, NoValue);
    }
  }
  MrSetShort(MR_VARIANT, d != nullptr ? d->startVariant : 0);
}

void ResetMeasResultState() {
  // Zeroes every word, so the mode and variant read 0 and every float reads 0.0, not NoValue.
  std::memset(&MeasResult, 0, sizeof MeasResult);
}
