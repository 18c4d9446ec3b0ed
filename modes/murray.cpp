// Fault location by Murray's bridge: the loop, then the bridge of the faulty wire against earth;
// the fault's distance is Lx/L of the loop.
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

namespace {

constexpr BridgeRunArea kArea = kBridgeRunArea;

constexpr FaultStep kMurraySteps[] = {
    Run(MC_B_A_HX, kArea.bridgeHx),
    Run(MC_B_A_HD, kArea.bridgeHd),
    Do(ST_LOOP, 1.234f),
    Do(ST_DISCHARGE),
    Do(ST_CLEAR_OVER),
    Run(MC_E_AB_LX, kArea.earthLx),
    Run(MC_E_AB_LD, kArea.earthLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Run(kEarthInsulationFirst, kArea.insulationFirst),
    Run(kEarthInsulation, kArea.insulation),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
};

BridgeResults MurrayOnLine() {
  return EvaluateMurray(MrFloat(kArea.bridgeHd.avg[0]), MrFloat(kArea.earthLd.avg[0]),
                        MrFloat(kArea.insulation.avg[0]));
}

void MurrayPicture(ModePicture picture, int32_t x, int32_t y) {
  if (picture == ModePicture::Start) DrawMurrayPicture(9, x, y, 1);
  // The run redraws the picture without its instructions.
  if (picture == ModePicture::Running) DrawMurrayPicture(9, x, y, 4);
}

void MurrayBody(int32_t) {
  DrawMurrayPicture(9, 40, 30, 3);
  DrawInstrumentBox(45, 34);
  PutLxL(255, 104, MrFloat(MR_LXL));
  PutFaultyWire(290, 122);
  PutCableFooter(FOOTER_RESISTANCE, PutFaultResistances());
}

}  // namespace

extern const FaultMethod kMurrayMethod = {
    .seconds = 127,
    .steps = kMurraySteps,
    .overClearedAfter = true,
    .clearRows = {160, 175},
    .results = {.lxl = 0.16f, .rl = 1.234f, .faE = 100000.0f, .fbE = NoValue, .fromLoop = true},
    .onLine = MurrayOnLine,
    .farEnd = FarEndAsked::Joined,
};

extern const MeasModeDescriptor kMurrayMode = {
    .mode = MM_MURRAY,
    .title = TX_FAULT_LOCATION_MURRAY_METHOD,
    .helpPage = TX_MURRAY_HELP_PAGE,
    .lineName = "Murray",
    .clearedRunFloats = {kArea.spare, kArea.bridgeHd.avg[0], kArea.bridgeHx.avg[0],
                         kArea.earthLd.avg[0], kArea.earthLx.avg[0]},
    .preMeasurementKeys = PK_ACDC | PK_MODE,
    .hazardPage = TX_HIGH_CURRENT_PAGE,
    .dischargeOnAbort = true,
    .faultLocation = true,
    .titleOnResult = true,
    .freshKeys = kResistanceResultKeys,
    .unknownLengthRows = kResistanceCableRows,
    .restoreSetup = FaultLocationSetup,
    .instrumentBox = kBoxOnBridge,
    .drawPicture = MurrayPicture,
    .startAt = {40, 55},
    .runningAt = {40, 55},
    .drawBody = MurrayBody,
    .runs = [] { return RunBridgeSteps(kMurrayMethod); },
};
