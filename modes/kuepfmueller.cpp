// Fault location by Küpfmüller's method: the bridge with the far ends open, the earth and
// insulation runs, then with the far ends joined the loop and the earth runs again. Its runs are
// the fault-location screen's steps.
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
#include "ui/draw.h"
#include "ui/draw_state.h"

namespace {

constexpr KuepfmuellerRunArea kArea = kKuepfmuellerRunArea;

void KuepfmuellerPicture(ModePicture picture, int32_t x, int32_t y) {
  if (picture != ModePicture::Start) return;
  DrawKuepfmuellerPicture(14, x, y, 1);
  DrawInstrumentBox(x + 5, y);
}

void KuepfmuellerBody(int32_t) {
  DrawKuepfmuellerPicture(9, 32, 30, 3);
  FillBox(32, 33, 56, 81, drawState.background);
  DrawInstrumentBox(37, 30);
  PutLxL(255, 104, MrFloat(MR_LXL));
  if (PutFaultResistances() == 1) PutCableFooter(FOOTER_RESISTANCE, 1);
}

}  // namespace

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
    .drawPicture = KuepfmuellerPicture,
    .startAt = {40, 60},
    .drawBody = KuepfmuellerBody,
};
