#include "measure/meas_result.h"

#include <cstring>

#include "measure/meas_commands.h"
#include "measure/run_layouts.h"

MeasResultRecord MeasResult;

namespace {

constexpr int32_t kWords = kMeasResultWords + kCompanionWords;

bool WordAt(int32_t offset, int32_t words) {
  return offset >= 0 && (offset & 1) == 0 && offset / 2 + words <= kWords;
}

// Floats every cycle starts without, besides the run of floats from 8 to 64 and the auxiliary
// values.
constexpr int16_t kClearedFloats[] = {
    MR_RESERVED_102, MR_LXL,  MR_RL,   MR_RX,     MR_RA, MR_RB,  MR_R_E,
    MR_C_AB,         MR_C_AE, MR_C_BE, MR_CRATIO, MR_DC, MR_BAL, MR_LENGTH,
};

// Run-area floats a mode starts without; each list ends with 0.
struct ModeClear {
  int16_t mode;
  int16_t variant;
  int16_t offsets[10];
};
constexpr InsulationRunArea kIns = kInsulationRunArea;
constexpr CapacitanceRunArea kCap = kCapacitanceRunArea;
constexpr BridgeRunArea kBridge = kBridgeRunArea;
constexpr KuepfmuellerRunArea kKuepf = kKuepfmuellerRunArea;
constexpr ModeClear kModeClears[] = {
    {MM_INSULATION,
     1,
     {kIns.abSecond.avg[0], kIns.abFirst.avg[0], kIns.aeSecond.avg[0], kIns.aeFirst.avg[0],
      kIns.beSecond.avg[0], kIns.beFirst.avg[0]}},
    {MM_C2W, 0, {kCap.ab.avg[0], kCap.ae.avg[0], kCap.be.avg[0]}},
    {MM_C2W_GND, 2, {kCap.ab.avg[0], kCap.ae.avg[0], kCap.be.avg[0]}},
    {MM_MURRAY,
     0,
     {kBridge.spare, kBridge.bridgeHd.avg[0], kBridge.bridgeHx.avg[0], kBridge.earthLd.avg[0],
      kBridge.earthLx.avg[0]}},
    {MM_KUEPFMUELLER,
     0,
     {kKuepf.openLd.avg[0], kKuepf.stepMarker, kKuepf.earthLd.avg[0], kKuepf.earthLx.avg[0],
      kKuepf.spare, kKuepf.joinedHd.avg[0], kKuepf.joinedHx.avg[0], kKuepf.joinedEarthLd.avg[0],
      kKuepf.joinedEarthLx.avg[0]}},
    {MM_THREE_POINT,
     0,
     {kBridge.spare, kBridge.bridgeHd.avg[0], kBridge.bridgeHx.avg[0], kBridge.earthLd.avg[0],
      kBridge.earthLx.avg[0], kBridge.thirdWireLd.avg[0], kBridge.thirdWire.avg[0]}},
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

int16_t CurrentMeasMode() {
  return MrShort(MR_MEAS_MODE);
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
  for (int32_t offset = MR_RISO; offset <= MR_V_BE2; offset += 4) MrSetFloat(offset, NoValue);
  for (int16_t offset : kClearedFloats) MrSetFloat(offset, NoValue);
  for (int16_t offset : kRunAreaClearedEveryCycle) MrSetFloat(offset, NoValue);
  for (int i = 0; i < kAuxCount; ++i) MrSetFloat(MR_AUX + 4 * i, NoValue);

  const int16_t mode = CurrentMeasMode();
  int16_t variant = 0;
  for (const ModeClear& clear : kModeClears) {
    if (clear.mode != mode) continue;
    variant = clear.variant;
    for (int16_t offset : clear.offsets) {
      if (offset != 0) MrSetFloat(offset, NoValue);
    }
  }
  MrSetShort(MR_VARIANT, variant);
}

void ResetMeasResultState() {
  std::memset(&MeasResult, 0, sizeof MeasResult);
}
