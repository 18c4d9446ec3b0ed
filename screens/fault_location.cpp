#include "screens/fault_location.h"

#include "host/key_queue.h"
#include "measure/meas_driver.h"
#include "measure/meas_modes.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/run_layouts.h"
#include "modes/bridge_steps.h"
#include "results/result_save.h"
#include "results/show_result.h"
#include "results/test_frame.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/font.h"

namespace {

void DrawStartScreen(int16_t mode, int16_t variant) {
  SetMeasMode(mode);
  ClearResults();
  MrSetShort(MR_VARIANT, variant);
  // Küpfmüller's step marker says which phase the driver answers: the first, from the start.
  if (mode == MM_KUEPFMUELLER) {
    MrSetFloat(kKuepfmuellerRunArea.stepMarker, 0);
    MrSetFloat(kKuepfmuellerRunArea.spare, 0);
  }
  SelectFont(2);
  SetNormalColours();
  DrawModePicture(ModePicture::Start);
  ShowPromptLine(kBridgePromptY, TX_START_THE_MEASUREMENT_PROMPT);
}

}  // namespace

int FaultLocationRun(int16_t mode) {
  const MeasModeDescriptor* method = ModeDescriptor(mode);
  if (method == nullptr || method->runs == nullptr) return 0;
  int16_t variant = 0;  // DC each time the screen is entered
  for (;;) {
    DrawStartScreen(mode, variant);
    const KeyCode k = PreMeasurementKeys(ResultSave);
    // The help page toggles the variant as the AC/DC key does.
    if (k == KeyF2 || k == KeyHelp) {
      variant = variant == 0 ? 1 : 0;
      continue;
    }
    if (k == KeyEsc) break;
    if (k != KeyStartStop) continue;  // MODE: the input mode changed, redraw

    const int32_t r = FaultLocationRunSteps();
    if (r == kRunStartStop) continue;
    if (r < 0) break;
    if (ShowResult(RV_FRESH) != KeyStartStop) break;
  }
  StopMeasurement();
  return 0;
}

int32_t FaultLocationRunSteps() {
  const MeasModeDescriptor* method = CurrentModeDescriptor();
  if (method == nullptr || method->runs == nullptr) return kRunEsc;
  return method->runs();
}

int MurrayMethod(int16_t) {
  return FaultLocationRun(MM_MURRAY);
}
int ThreePointMethod(int16_t) {
  return FaultLocationRun(MM_THREE_POINT);
}
int KuepfmuellerMethod(int16_t) {
  return FaultLocationRun(MM_KUEPFMUELLER);
}
