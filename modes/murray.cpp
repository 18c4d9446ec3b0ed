// Fault location by Murray's bridge: the loop, then the bridge of the faulty wire against earth;
// the fault's distance is Lx/L of the loop. Its runs are the fault-location screen's steps.
#include "measure/meas_commands.h"
#include "measure/meas_result.h"
#include "measure/run_layouts.h"
#include "modes/diagrams.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "results/cable_footer.h"
#include "results/value_display.h"
#include "settings/param_ids.h"
#include "ui/catalogue.h"

namespace {

constexpr BridgeRunArea kArea = kBridgeRunArea;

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
    .freshKeys = {.temperature = true, .length = true, .cableLibrary = true},
    .unknownLengthRows = {PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL,
                          PAR_WIRE_RESISTANCE_RL_2, PAR_CABLE_TEMPERATURE},
    .restoreSetup = FaultLocationSetup,
    .instrumentBox = {.boxDx = -14,
                      .boxDy = 0,
                      .height = 90,
                      .nameDx = 18,
                      .nameDy = 12,
                      .inputDx = 18,
                      .inputDy = 76,
                      .variant = true},
    .drawPicture = MurrayPicture,
    .startAt = {40, 55},
    .runningAt = {40, 55},
    .drawBody = MurrayBody,
};
