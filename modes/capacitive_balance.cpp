/*
 * Implements the capacitive balance mode, wired into the measurement framework through
 * kCapacitiveBalanceMode. BalanceRuns makes one earth-capacitance run into the earth slots. It
 * writes the a-E and b-E averages, or the demonstration constants through FromLineOr, into C_AE
 * and C_BE. EvaluateCapacitiveBalance then derives dC, Cratio and BAL from those two fields, and
 * BalanceBody reads all five back for the result screen. ComputeCapacitiveBalance is the pure
 * calculation, so it can be used apart from the record.
 */
#include "modes/capacitive_balance.h"

#include <cmath>

#include "measure/meas_commands.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/run_area.h"
#include "measure/virtual_line.h"
#include "modes/diagrams.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "results/test_frame.h"
#include "results/value_display.h"
#include "ui/catalogue.h"
#include "ui/image.h"
#include "ui/placed_text.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// The demonstration results written after the run.
constexpr float kBalanceAeFarads = 3.1e-7f;
// With these two values the balance is dC 5 nF, ratio 305/310 ≈ 0.984 and unbalance 5/615 × 200 ≈
// 1.63 %.
constexpr float kBalanceBeFarads = 3.05e-7f;
// Below this a capacitance counts as not measured for the balance.
constexpr float kBalanceMinFarads = 1e-11f;
// An unbalance below this many percent is shown as 0.
constexpr float kBalanceMinPercent = 0.1f;

// The picture's parts are placed relative to (x, y), and the open-far-ends instruction is written
// only on the start picture.
void BalancePicture(ModePicture picture, int32_t x, int32_t y) {
  DrawInstrumentBox(x, y);
  DrawImage(260, x, y);
  PutWireLetters(x, y, 5, -11, 21, 50);
  constexpr PlacedText names[] = {{TX_C_A_E, TextAlign::Right, 74, 42},
                                  {TX_C_B_E, TextAlign::Left, 110, 42}};
  PutPlacedTexts(names, x, y);
  if (picture == ModePicture::Start)
    PutInstructionLines(TX_OPEN_THE_FAR_ENDINGS_OF_WIRES, TX_OPEN_FAR_ENDINGS_LINE_2);
}

// The ratio, dC and balance lines appear only when CapacitanceValid accepts both capacitances; the
// wire capacitances are shown either way.
void BalanceBody(int32_t) {
  DrawTestFrame(ModePicture::Result, 88, 45);
  const float cA = MrFloat(MR_C_AE), cB = MrFloat(MR_C_BE);
  const bool valid = CapacitanceValid(cA) && CapacitanceValid(cB);
  if (valid) {
    const float ratio = MrFloat(MR_CRATIO);
    PutLxL(255, 125, ratio);
    if (!IsNoValue(ratio)) {
      // Equal capacitances count as a larger, so the line reads "C_aE > C_bE".
      const bool aLarger = cA >= cB;
      SetCursor(250, 155);
      PutTextRight(aLarger ? TX_C_A_E : TX_C_B_E);
      DrawChar('>');
      PutText(aLarger ? TX_C_B_E : TX_C_A_E);
    }
  }
  PutWireCapacitances();
  if (!valid) return;
  PutLabel(250, 191, TX_DELTA_C);
  const float dC = MrFloat(MR_DC);
  if (!IsNoValue(dC)) PutFarads(dC);
  PutLabel(250, 203, TX_DELTA_C);
  const float balance = MrFloat(MR_BAL);
  if (!IsNoValue(balance)) PrintLcd("%.1f%%", static_cast<double>(balance));
}

int32_t BalanceRuns() {
  const RunSlots& earth = kEarthCapacitanceRunArea.earth;
  const int32_t r = RunIntoRecord(MC_E_AB_LA, earth);
  // An aborted run returns before anything is written to the record.
  if (r < 0) return r;
  ShowOverdriven();
  // The averages are read from the same slots RunIntoRecord was given.
  MrSetFloat(MR_C_AE, FromLineOr(MrFloat(earth.avg[0]), kBalanceAeFarads));
  MrSetFloat(MR_C_BE, FromLineOr(MrFloat(earth.avg[1]), kBalanceBeFarads));
  EvaluateCapacitiveBalance();
  return 1;
}

}  // namespace

CapacitiveBalance ComputeCapacitiveBalance(float cAE, float cBE) {
  CapacitiveBalance b = {NoValue, NoValue, NoValue};
  // A capacitance that was not measured holds NoValue, which must not pass for a large one.
  const auto measured = [](float c) { return c >= kBalanceMinFarads && !IsNoValue(c); };
  if (!measured(cAE) || !measured(cBE)) return b;
  b.dC = std::fabs(cAE - cBE);
  // The ratio is flipped when above 1 so it is always smaller over larger: 2e-7 and 1e-7 give 2,
  // kept as 0.5.
  b.ratio = cAE / cBE;
  if (b.ratio > 1) b.ratio = cBE / cAE;
  // The difference over the mean, in percent: (a − b) / ((a + b) / 2) × 100, the same as × 200
  // over the sum.
  b.bal = std::fabs((cAE - cBE) / (cAE + cBE)) * 200;
  // For example 3.001e-7 and 3.0e-7 give about 0.033 %, shown as 0.
  if (b.bal < kBalanceMinPercent) b.bal = 0;
  return b;
}

// All three fields are written, NoValue included, so an invalid pair replaces results left by an
// earlier run.
void EvaluateCapacitiveBalance() {
  const CapacitiveBalance b = ComputeCapacitiveBalance(MrFloat(MR_C_AE), MrFloat(MR_C_BE));
  MrSetFloat(MR_DC, b.dC);
  MrSetFloat(MR_CRATIO, b.ratio);
  MrSetFloat(MR_BAL, b.bal);
}

// Start and running pictures sit at the same place, the countdown runs 32 s at (190, 180), and
// aborting discharges.
extern const MeasModeDescriptor kCapacitiveBalanceMode = {
    .mode = MM_CBALANCE,
    .title = TX_CAPACITIVE_BALANCE_TITLE,
    .helpPage = TX_CAPACITIVE_BALANCE_HELP_PAGE,
    .preMeasurementKeys = PK_MODE,
    .hazardPage = TX_HIGH_CURRENT_PAGE,
    .dischargeOnAbort = true,
    .titleOnResult = true,
    .instrumentBox = {.boxDx = -65,
                      .boxDy = -6,
                      .height = 80,
                      .nameDx = -34,
                      .nameDy = 6,
                      .inputDx = -34,
                      .inputDy = 60},
    .drawPicture = BalancePicture,
    .startAt = {88, 45},
    .runningAt = {88, 45},
    .drawBody = BalanceBody,
    .countdown = {.seconds = 32, .x = 190, .y = 180},
    .runs = BalanceRuns,
};
