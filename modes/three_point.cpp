// Fault location by the three-point method: Murray's bridge and a healthy third wire joined at
// the far end, which makes the result independent of the loop's joint. Its runs are the
// fault-location screen's steps.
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
#include "ui/image.h"

namespace {

constexpr BridgeRunArea kArea = kBridgeRunArea;

void ThreePointPicture(ModePicture picture, int32_t x, int32_t y) {
  if (picture != ModePicture::Start) return;
  Draw3PointPicture(14, x, y);
  DrawInstrumentBox(x + 5, y - 5);
}

void ThreePointBody(int32_t) {
  const bool voltages = WireVoltagesRecorded();
  const int32_t wireB = MrShort(MR_FAULTY_WIRE) != 0 ? 1000 : 0;
  DrawImage((voltages ? 275 : 216) + wireB, 40, 30);
  Label3PointBridge(40, 30, voltages ? 4 : 3);
  DrawInstrumentBox(45, 27);
  PutLxL(255, 104, MrFloat(MR_LXL));
  PutFaultyWire(290, 122);
  PutCableFooter(FOOTER_RESISTANCE, PutFaultResistances());
}

}  // namespace

extern const MeasModeDescriptor kThreePointMode = {
    .mode = MM_THREE_POINT,
    .title = TX_FAULT_LOCATION_3_POINT_METHOD,
    .helpPage = TX_THREE_POINT_HELP_PAGE,
    .lineName = "Three-point",
    .clearedRunFloats = {kArea.spare, kArea.bridgeHd.avg[0], kArea.bridgeHx.avg[0],
                         kArea.earthLd.avg[0], kArea.earthLx.avg[0], kArea.thirdWireLd.avg[0],
                         kArea.thirdWire.avg[0]},
    .preMeasurementKeys = PK_ACDC | PK_MODE,
    .hazardPage = TX_EXCESSIVE_VOLTAGE_PAGE,
    .dischargeOnAbort = true,
    .faultLocation = true,
    .titleOnResult = true,
    .freshKeys = {.temperature = true, .length = true, .cableLibrary = true},
    .unknownLengthRows = {PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL,
                          PAR_WIRE_RESISTANCE_RL_2, PAR_CABLE_TEMPERATURE},
    .restoreSetup = FaultLocationSetup,
    .instrumentBox = {.boxDx = -14,
                      .boxDy = 4,
                      .height = 94,
                      .nameDx = 18,
                      .nameDy = 18,
                      .inputDx = 18,
                      .inputDy = 82,
                      .variant = true},
    .drawPicture = ThreePointPicture,
    .startAt = {40, 60},
    .drawBody = ThreePointBody,
};
