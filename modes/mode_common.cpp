/*
 * Helpers shared by the mode descriptors: snapping pictures to columns and placing their labels,
 * the start-screen instructions, capacitance display with a 500 pF floor, and the loop-resistance
 * fix an evaluation starts from.
 */
#include "modes/mode_common.h"

#include "measure/meas_result.h"
#include "results/result_setup.h"
#include "results/value_display.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "ui/catalogue.h"
#include "ui/number_format.h"
#include "ui/placed_text.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// CapacitanceValid and PutWireCapacitances share this one floor, so "<500pF" is shown exactly for
// the values that are not valid.
constexpr float kSmallestCapacitance = 500e-12f;

}  // namespace

int32_t Column(int32_t x) {
  // Clears the low three bits: 93 gives 88, and on two's complement -3 gives -8.
  return x & ~7;
}

void PutWireLetters(int32_t x, int32_t y, int16_t dx, int16_t top, int16_t middle, int16_t bottom) {
  const PlacedText letters[] = {
      {TX_LETTER_B, TextAlign::Left, dx, top},
      {TX_LETTER_A, TextAlign::Left, dx, middle},
      {TX_E, TextAlign::Left, dx, bottom},
  };
  PutPlacedTexts(letters, x, y);
}

void PutInstructionLines(int32_t first, int32_t second) {
  SetCursor(160, 175);
  PutTextCentred(first);
  SetCursor(160, 187);
  PutTextCentred(second);
}

int32_t JoinFarEndsPage(int32_t withoutDevice) {
  return ParamGet(PAR_VRT72) != 0 ? TX_JOIN_LOOP_DEVICE_PAGE : withoutDevice;
}

bool CapacitanceValid(float c) {
  return !IsNoValue(c) && c >= kSmallestCapacitance;
}

void PutFarads(float value) {
  char number[32];
  PutString(FormatPrefixed(value, 4, 3, 0, number));
  PutText(TX_UNIT_F);
}

void PutWireCapacitances() {
  const struct {
    int32_t y, label, field;
  } lines[] = {{167, TX_C_A_E, MR_C_AE}, {179, TX_C_B_E, MR_C_BE}};
  for (const auto& line : lines) {
    PutLabel(250, line.y, line.label);
    const float c = MrFloat(line.field);
    // An unmeasured capacitance leaves only its label on the line.
    if (IsNoValue(c)) continue;
    if (c < kSmallestCapacitance)
      PutString("<500pF");
    else
      PutFarads(c);
  }
}

float LoopResistanceForEvaluation() {
  float rl = MrFloat(MR_RL);
  if (IsNoValue(rl)) return rl;
  // The 0 is written back to the record, so later reads of MR_RL see the same value the evaluation
  // used.
  if (rl < 0) {
    rl = 0;
    MrSetFloat(MR_RL, rl);
  }
  return rl;
}

void FaultLocationSetup(int16_t variant) {
  MarkResultSetting(PAR_INPUT_MODE);
  ParamSet(PAR_AC_DC, variant == 0 ? TX_DC : TX_AC);
  MarkResultSetting(PAR_AC_DC);
}
