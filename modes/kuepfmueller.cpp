// Fault location by Küpfmüller's method: the bridge with the far ends open, the earth and
// insulation runs, then with the far ends joined the loop and the earth runs again. Its runs are
// the fault-location screen's steps.
#include "measure/meas_commands.h"
#include "measure/meas_result.h"
#include "measure/run_layouts.h"
#include "modes/bridge_steps.h"
#include "modes/diagrams.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "results/cable_footer.h"
#include "results/value_display.h"
#include "settings/param_ids.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"

namespace {

constexpr KuepfmuellerRunArea kArea = kKuepfmuellerRunArea;
constexpr float kStepDone = 20000.0f;  // the marker after the first two runs

// RunBridgeSteps works through these in order. Each Run names a command and the record it fills,
// and each Do names a step with an optional value. Every group of runs ends with a discharge,
// usually followed by a note. ST_FAR_END and ST_SECOND_PHASE divide the open-end half from the
// joined-end half, so the earth runs are repeated with the far ends joined.
constexpr FaultStep kKuepfmuellerSteps[] = {
    Run(MC_B_A_LX, kArea.openLx),
    Run(MC_B_A_LD, kArea.openLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Do(ST_MARKER, kStepDone),
    Do(ST_CLEAR_OVER),
    Run(MC_E_AB_LX, kArea.earthLx),
    Run(MC_E_AB_LD, kArea.earthLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Run(kEarthInsulationFirst, kArea.insulationFirst),
    Run(kEarthInsulation, kArea.insulation),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Do(ST_FAR_END),
    Do(ST_SECOND_PHASE, 110.0f),
    Do(ST_CLEAR_OVER),
    Run(MC_B_A_HX, kArea.joinedHx),
    Run(MC_B_A_HD, kArea.joinedHd),
    Do(ST_NOTE),
    Do(ST_LOOP, 266.0f),
    Do(ST_CLEAR_OVER),
    Do(ST_DISCHARGE),
    Run(MC_E_AB_LX, kArea.joinedEarthLx),
    Run(MC_E_AB_LD, kArea.joinedEarthLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
};

BridgeResults KuepfmuellerOnLine() {
  // Only four averages are used: both averages of the open-end bridge (openLd), the joined bridge
  // (joinedHd) and the joined earth run (joinedEarthLd). The earthLd and insulation records are
  // not passed in.
  return EvaluateKuepfmueller(MrFloat(kArea.openLd.avg[0]), MrFloat(kArea.openLd.avg[1]),
                              MrFloat(kArea.joinedHd.avg[0]), MrFloat(kArea.joinedEarthLd.avg[0]));
}

void KuepfmuellerPicture(ModePicture picture, int32_t x, int32_t y) {
  if (picture != ModePicture::Start) return;
  // Only the start picture is drawn here; the result picture is drawn by KuepfmuellerBody.
  DrawKuepfmuellerPicture(14, x, y, 1);
  DrawInstrumentBox(x + 5, y);
}

void KuepfmuellerBody(int32_t) {
  DrawKuepfmuellerPicture(9, 32, 30, 3);
  // The blank box goes in before the instrument box so that it clears part of picture variant 3
  // without erasing the box drawn next. Reversing the two calls would wipe the box.
  FillBox(32, 33, 56, 81, drawState.background);
  DrawInstrumentBox(37, 30);
  PutLxL(255, 104, MrFloat(MR_LXL));
  // The footer appears only when PutFaultResistances returns 1; any other return leaves the result
  // without one.
  if (PutFaultResistances() == 1) PutCableFooter(FOOTER_RESISTANCE, 1);
}

}  // namespace

// The fixed results keep ra and rb at half of rl (0.617 × 2 = 1.234), the same numbers loop
// resistance uses.
extern const FaultMethod kKuepfmuellerMethod = {
    .seconds = 106,
    .steps = kKuepfmuellerSteps,
    .overClearedAfter = false,
    .clearRows = {175, 187, kBridgePromptY, 160, 175},
    .results = {.lxl = 0.16f,
                .rl = 1.234f,
                .rx = 0.09872f,
                .ra = 0.617f,
                .rb = 0.617f,
                .faE = 99999.9f,
                .fbE = 149999.9f},
    .onLine = KuepfmuellerOnLine,
    .farEnd = FarEndAsked::Open,
};

// runs hands the step table to RunBridgeSteps. The cleared fields include stepMarker and spare
// along with the bridge and earth averages.
extern const MeasModeDescriptor kKuepfmuellerMode = {
    .mode = MM_KUEPFMUELLER,
    .title = TX_KUEPFMUELLER_TITLE,
    .helpPage = TX_KUEPFMUELLER_HELP_PAGE,
    .lineName = "K\u00fcpfm\u00fcller",
    .clearedRunFloats = {kArea.openLd.avg[0], kArea.stepMarker, kArea.earthLd.avg[0],
                         kArea.earthLx.avg[0], kArea.spare, kArea.joinedHd.avg[0],
                         kArea.joinedHx.avg[0], kArea.joinedEarthLd.avg[0],
                         kArea.joinedEarthLx.avg[0]},
    .preMeasurementKeys = PK_ACDC | PK_MODE,
    .hazardPage = TX_HIGH_CURRENT_PAGE,
    .dischargeOnAbort = true,
    .faultLocation = true,
    .titleOnResult = true,
    .freshKeys = kResistanceResultKeys,
    .unknownLengthRows = kResistanceCableRows,
    .restoreSetup = FaultLocationSetup,
    .instrumentBox = kBoxOnBridge,
    .drawPicture = KuepfmuellerPicture,
    .startAt = {40, 60},
    .drawBody = KuepfmuellerBody,
    .runs = [] { return RunBridgeSteps(kKuepfmuellerMethod); },
};
