// Loop resistance: the two wires joined at the far end, measured as one loop; each wire is half
// of it.
#include "measure/meas_commands.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/run_area.h"
#include "measure/virtual_line.h"
#include "modes/diagrams.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "results/cable_footer.h"
#include "results/value_display.h"
#include "settings/param_ids.h"
#include "ui/catalogue.h"
#include "ui/image.h"
#include "ui/page.h"

namespace {

// The demonstration results written after the runs.
constexpr float kLoopOhms = 1.234f;
// Half of kLoopOhms, since each wire is half the loop.
constexpr float kWireOhms = 0.617f;

void LoopFrame(int32_t x, int32_t y, bool start) {
  DrawImage(225, x, y);
  DrawInstrumentBox(x + 5, y);
  LabelResistanceWires(x, y, 1);
  // The start picture also renders the join-far-ends page. JoinFarEndsPage replaces it with the
  // loop-device page when PAR_VRT72 is set.
  if (start) RenderPage(static_cast<int16_t>(JoinFarEndsPage(TX_JOIN_FAR_ENDS_PAGE)));
}

void LoopPicture(ModePicture picture, int32_t x, int32_t y) {
  LoopFrame(x, y, picture == ModePicture::Start);
}

void LoopBody(int32_t) {
  // This draws the same frame as LoopFrame, at the fixed point (40, 38) and without the start
  // page.
  DrawImage(225, 40, 38);
  DrawInstrumentBox(45, 38);
  LabelResistanceWires(40, 38, 1);
  PutCableFooter(FOOTER_RESISTANCE, PutResistances());
}

int32_t LoopRuns() {
  const LoopRunArea& area = kLoopRunArea;
  // The HX run comes first, then HD. A negative return stops the sequence and is passed up
  // unchanged, so nothing is written to RL, RA or RB.
  int32_t r = RunIntoRecord(MC_B_A_HX, area.bridgeHx);
  if (r < 0) return r;
  r = RunIntoRecord(MC_B_A_HD, area.bridgeHd);
  if (r < 0) return r;
  // Only the HD average is used. For example, an average of 3.2 Ω gives RL 3.2 Ω and RA and RB 1.6
  // Ω each when FromLineOr takes the measured value; otherwise they get 1.234 and 0.617.
  const float loop = MrFloat(area.bridgeHd.avg[0]);
  MrSetFloat(MR_RL, FromLineOr(loop, kLoopOhms));
  MrSetFloat(MR_RA, FromLineOr(loop / 2, kWireOhms));
  MrSetFloat(MR_RB, FromLineOr(loop / 2, kWireOhms));
  return 1;
}

// Each wire is half of the loop.
void SplitLoop() {
  // LoopResistanceForEvaluation turns a negative RL into 0, so RA and RB then become 0. An
  // unmeasured RL leaves both as they were.
  const float rl = LoopResistanceForEvaluation();
  if (IsNoValue(rl)) return;
  MrSetFloat(MR_RA, rl / 2);
  MrSetFloat(MR_RB, rl / 2);
}

}  // namespace

// A 28-second countdown is shown at (190, 187) during the runs, and SplitLoop re-derives each wire
// from RL when a result is evaluated.
extern const MeasModeDescriptor kLoopResistanceMode = {
    .mode = MM_LOOP,
    .title = TX_LOOP_RESISTANCE,
    .helpPage = TX_LOOP_RESISTANCE_HELP_PAGE,
    .hazardPage = TX_EXCESSIVE_VOLTAGE_PAGE,
    .dischargeOnAbort = true,
    .titleOnResult = true,
    .freshKeys = {.temperature = true, .length = true, .cableLibrary = true},
    .unknownLengthRows = {PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL,
                          PAR_WIRE_RESISTANCE_RL_2, PAR_CABLE_TEMPERATURE},
    .evaluate = SplitLoop,
    .instrumentBox = {.boxDx = -14, .boxDy = 0, .height = 80, .nameDx = 18, .nameDy = 12},
    .drawPicture = LoopPicture,
    .startAt = {40, 45},
    .runningAt = {40, 45},
    .drawBody = LoopBody,
    .countdown = {.seconds = 28, .x = 190, .y = 187},
    .runs = LoopRuns,
};
