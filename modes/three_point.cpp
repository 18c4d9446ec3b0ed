// Fault location by the three-point method: Murray's bridge and a healthy third wire joined at
// the far end, which makes the result independent of the loop's joint. Its runs are the
// fault-location screen's steps.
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
#include "ui/image.h"

namespace {

// Every step below records into this copy of the bridge run area, and ThreePointOnLine and the
// mode's cleared floats read the same fields back.
constexpr BridgeRunArea kArea = kBridgeRunArea;
// RunBridgeSteps works through these steps in order: the two bridge runs, the loop step, the two
// runs with the far ends earthed, the two third-wire runs and the two insulation runs. Discharge,
// note and clear-overdrive steps sit between the groups, so a group can be reordered only together
// with the steps that follow it.
constexpr FaultStep kThreePointSteps[] = {
    Run(MC_B_A_HX, kArea.bridgeHx),
    Run(MC_B_A_HD, kArea.bridgeHd),
    Do(ST_LOOP, 266.0f),
    Do(ST_DISCHARGE),
    Do(ST_CLEAR_OVER),
    Run(MC_E_AB_LX, kArea.earthLx),
    Run(MC_E_AB_LD, kArea.earthLd),
    Do(ST_NOTE),
    Do(ST_CLEAR_OVER),
    Do(ST_DISCHARGE),
    Run(MC_THREE_POINT, kArea.thirdWire),
    Run(MC_C_AB_LD, kArea.thirdWireLd),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
    Run(kEarthInsulationFirst, kArea.insulationFirst),
    Run(kEarthInsulation, kArea.insulation),
    Do(ST_DISCHARGE),
    Do(ST_NOTE),
};

// Only the HD/LD records and the second insulation run go into the evaluation, each as its first
// average; the third-wire LD run gives two values, its first and second averages. The HX and LX
// records and the first insulation run are not read here.
BridgeResults ThreePointOnLine() {
  return EvaluateThreePoint(MrFloat(kArea.bridgeHd.avg[0]), MrFloat(kArea.earthLd.avg[0]),
                            MrFloat(kArea.thirdWireLd.avg[0]), MrFloat(kArea.thirdWireLd.avg[1]),
                            MrFloat(kArea.insulation.avg[0]));
}

// The circuit is drawn only on the start picture; for every other picture the function draws
// nothing.
void ThreePointPicture(ModePicture picture, int32_t x, int32_t y) {
  if (picture != ModePicture::Start) return;
  Draw3PointPicture(14, x, y);
  DrawInstrumentBox(x + 5, y - 5);
}

// The image number depends on whether wire voltages were recorded and is shifted by 1000 when
// MR_FAULTY_WIRE is non-zero. The label variant (4 or 3) follows the same voltage choice, so the
// image and its labels stay matched.
void ThreePointBody(int32_t) {
  const bool voltages = WireVoltagesRecorded();
  const int32_t wireB = MrShort(MR_FAULTY_WIRE) != 0 ? 1000 : 0;
  DrawImage((voltages ? 275 : 216) + wireB, 40, 30);
  Label3PointBridge(40, 30, voltages ? 4 : 3);
  DrawInstrumentBox(45, 27);
  PutLxL(255, 104, MrFloat(MR_LXL));
  PutFaultyWire(290, 122);
  // PutFaultResistances' return value decides whether the footer prints its distance lines; 0
  // leaves them out.
  PutCableFooter(FOOTER_RESISTANCE, PutFaultResistances());
}

}  // namespace

// Ties the step table and the evaluation to the fault-location screen, which asks for the far end
// as joined.
extern const FaultMethod kThreePointMethod = {
    .seconds = 187,
    .steps = kThreePointSteps,
    .overClearedAfter = true,
    .clearRows = {175, 187, kBridgePromptY, 160, 175},
    .results = {.lxl = 0.16f,
                .rl = 4.567f,
                .rx = 0.10848f,
                .ra = 0.678f,
                .rb = 3.889f,
                .faE = 100000.0f,
                .fbE = NoValue},
    .onLine = ThreePointOnLine,
    .farEnd = FarEndAsked::Joined,
};

// The floats in clearedRunFloats are the first averages of every bridge, earth and third-wire
// record, plus the spare field. The runs hook hands the whole step table to RunBridgeSteps.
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
    .freshKeys = kResistanceResultKeys,
    .unknownLengthRows = kResistanceCableRows,
    .restoreSetup = FaultLocationSetup,
    .instrumentBox = kBoxOnThreePointBridge,
    .drawPicture = ThreePointPicture,
    .startAt = {40, 60},
    .drawBody = ThreePointBody,
    .runs = [] { return RunBridgeSteps(kThreePointMethod); },
};
