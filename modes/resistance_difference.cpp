// Resistance difference: the loop, then both wires against earth with the far ends earthed; the
// ratio of the two earthed runs splits the loop into Ra and Rb, whose difference is ΔR.
#include <cmath>

#include "measure/meas_commands.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/run_area.h"
#include "measure/virtual_line.h"
#include "modes/diagrams.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "results/result_setup.h"
#include "results/test_frame.h"
#include "results/value_display.h"
#include "settings/param_ids.h"
#include "ui/catalogue.h"
#include "ui/image.h"
#include "ui/page.h"
#include "ui/placed_text.h"

namespace {

constexpr float kLoopOhms = 1.234f;  // the demonstration loop

void DifferencePicture(ModePicture picture, int32_t x, int32_t y) {
  DrawInstrumentBox(x, y);
  DrawImage(256, Column(x), y);
  PutWireLetters(x, y, 9, -10, 22, 51);
  constexpr PlacedText names[] = {{TX_RB, TextAlign::Left, 76, -12},
                                  {TX_RA, TextAlign::Left, 76, 20}};
  PutPlacedTexts(names, x, y);
  if (picture == ModePicture::Start)
    RenderPage(static_cast<int16_t>(JoinFarEndsPage(TX_JOIN_FAR_ENDS_GND_PAGE)));
}

void DifferenceBody(int32_t) {
  DrawTestFrame(ModePicture::Result, 88, 45);
  if (PutResistances() != 1) return;
  const float dR = MrFloat(kDifferenceRunArea.deltaR);
  PutLabel(250, 179, TX_DELTA_R);
  PutSmallValue(dR, TX_UNIT_OHM, 0.001f, 100000.0f, 4);
  PutRelDifference(222, 200, dR);
}

// Ra, Rb and dR follow in the result's evaluation from the two E_AB runs.
int32_t DifferenceRuns() {
  const DifferenceRunArea& area = kDifferenceRunArea;
  int32_t r = CheckLineVoltages();
  if (r < 0) return r;
  r = RunIntoRecord(MC_B_A_HX, area.bridgeHx);
  if (r < 0) return r;
  r = RunIntoRecord(MC_B_A_HD, area.bridgeHd);
  if (r < 0) return r;
  MrSetFloat(MR_RL, FromLineOr(MrFloat(area.bridgeHd.avg[0]), kLoopOhms));
  runner.overdriven = 0;
  r = RunIntoRecord(MC_E_AB_LX, area.earthLx);
  if (r < 0) return r;
  r = RunIntoRecord(MC_E_AB_LD, area.earthLd);
  if (r < 0) return r;
  ShowOverdriven();
  return 1;
}

// The ratio of the wire resistances from the two runs with the far ends earthed.
void SplitLoopByRatio() {
  const float rl = LoopResistanceForEvaluation();
  if (IsNoValue(rl)) return;
  const DifferenceRunArea& area = kDifferenceRunArea;
  const auto value = [](int16_t field) { return MrFloat(field); };
  const float k = std::fabs((value(area.earthLd.avg[1]) - value(area.earthLx.avg[1])) /
                            (value(area.earthLd.avg[2]) - value(area.earthLx.avg[2])));
  float ra = std::fabs(rl) / (k + 1);
  // A ratio that cannot be taken (no difference between the runs) splits the loop evenly.
  if (!(ra < rl)) ra = rl / 2;
  if (ra < 0) ra = 0;
  float rb = rl - ra;
  if (rb < 0) rb = 0;
  MrSetFloat(MR_RA, ra);
  MrSetFloat(MR_RB, rb);
  const float dR = std::fabs(ra - rb);
  MrSetFloat(MR_DR, dR);
  MrSetFloat(area.deltaR, dR);
}

void DifferenceSetup(int16_t) {
  MarkResultSetting(PAR_INPUT_MODE);
}

}  // namespace

extern const MeasModeDescriptor kResistanceDifferenceMode = {
    .mode = MM_RDIFF,
    .title = TX_RESISTANCE_DIFFERENCE_TITLE,
    .helpPage = TX_RESISTANCE_DIFF_HELP_PAGE,
    .preMeasurementKeys = PK_MODE,
    .hazardPage = TX_EXCESSIVE_VOLTAGE_PAGE,
    .dischargeOnAbort = true,
    .titleOnResult = true,
    .restoreSetup = DifferenceSetup,
    .evaluate = SplitLoopByRatio,
    .instrumentBox = {.boxDx = -65,
                      .boxDy = -6,
                      .height = 80,
                      .nameDx = -34,
                      .nameDy = 6,
                      .inputDx = -34,
                      .inputDy = 60},
    .drawPicture = DifferencePicture,
    .startAt = {88, 45},
    .runningAt = {88, 45},
    .drawBody = DifferenceBody,
    .countdown = {.seconds = 75, .x = 190, .y = 180},
    .runs = DifferenceRuns,
};
