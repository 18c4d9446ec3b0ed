#include "screens/interruption.h"

#include "host/key_queue.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/run_area.h"
#include "measure/virtual_line.h"
#include "results/result_memory.h"
#include "results/result_save.h"
#include "results/show_result.h"
#include "results/test_frame.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"

namespace {

constexpr uint32_t kRunSeconds = 32;
constexpr int32_t kCountdownX = 190, kCountdownY = 180;
constexpr int32_t kDischarge = 300;

// The demonstration capacitances of the wires to earth (F).
constexpr float kDemoCAE = 160e-9f;
constexpr float kDemoCBE = 120e-9f;

float Ratio(int16_t method, float faulty, float sound) {
  return method == IM_OPEN_LOOP ? faulty / sound : 2.0f / (sound / faulty + 1.0f);
}

void DrawStartScreen(int16_t method) {
  SetMeasMode(MM_INTERRUPTION);
  ClearScreen();
  ClearResults();
  MrSetShort(MR_VARIANT, method);
  SelectFont(2);
  SetNormalColours();
  DrawTestFrame(ModePicture::Start);
  SetSoftKeyText(2, TX_METHOD);
}

}  // namespace

float InterruptionRatio(int16_t method, float cAE, float cBE, int16_t* faultyWire) {
  *faultyWire = 0;
  // A ratio needs two measured capacitances; a zero one would divide by zero.
  if (!(cAE > 0) || !(cBE > 0) || IsNoValue(cAE) || IsNoValue(cBE)) return NoValue;
  const float q = Ratio(method, cAE, cBE);
  if (q <= 1.0f) return q;
  // Wire a came out the longer one: wire b is broken, and the ratio is taken the other way.
  *faultyWire = 1;
  return Ratio(method, cBE, cAE);
}

int32_t InterruptionRun() {
  SelectFont(2);
  SetNormalColours();
  DrawTestFrame(ModePicture::Running);
  StartCountdown(TX_TIME_LEFT, kRunSeconds, kCountdownX, kCountdownY);
  // The start picture told the helper to open the far ends (OPEN LOOP) or to join them.
  LineFarEndAsked(MrShort(MR_VARIANT) == IM_OPEN_LOOP ? FarEndAsked::Open : FarEndAsked::Joined);
  runner.overdriven = 0;

  const RunSlots& earth = kEarthCapacitanceRunArea.earth;
  const int32_t r = RunIntoRecord(MC_E_AB_LA, earth);
  if (r < 0) return r;
  ShowOverdriven();

  const float cAE = FromLineOr(MrFloat(earth.avg[0]), kDemoCAE),
              cBE = FromLineOr(MrFloat(earth.avg[1]), kDemoCBE);
  MrSetFloat(MR_C_AE, cAE);
  MrSetFloat(MR_C_BE, cBE);
  int16_t faultyWire = 0;
  MrSetFloat(MR_CRATIO, InterruptionRatio(MrShort(MR_VARIANT), cAE, cBE, &faultyWire));
  MrSetShort(MR_FAULTY_WIRE, faultyWire);
  Discharge(kDischarge);
  return 1;
}

int InterruptionMeasurement(int16_t) {
  int16_t method = IM_CLOSED_LOOP;  // each time the screen is entered
  for (;;) {
    DrawStartScreen(method);
    const KeyCode k = PreMeasurementKeys(ResultSave);
    // The help page switches the method as the METHOD key does.
    if (k == KeyF2 || k == KeyHelp) {
      method = method == IM_OPEN_LOOP ? IM_CLOSED_LOOP : IM_OPEN_LOOP;
      continue;
    }
    if (k == KeyEsc) break;
    if (k != KeyStartStop) continue;  // MODE: the input mode changed, redraw

    const int32_t r = InterruptionRun();
    if (r == kRunStartStop) continue;
    if (r < 0) break;
    if (ShowResult(RV_FRESH) != KeyStartStop) break;
  }
  StopMeasurement();
  return 0;
}
