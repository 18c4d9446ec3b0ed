/*
 * Runs the cable parameter tests on one cycle: start screen, countdown and runs, discharge, then
 * the result, repeated while the result is left with START/STOP. Four tests hand a
 * MeasModeDescriptor to RunCableTest, which calls its runs function. The 2 wire & GND test has its
 * own loop, because F1 on its start screen switches the method kept in MR_VARIANT. TwoWireGndRuns
 * measures the three pairs in turn into kCapacitanceRunArea slots and fills each pair's
 * capacitance field. kRunStartStop brings back the start screen, and any other run result below 0
 * ends the test.
 */
#include "screens/cable_tests.h"

#include <cmath>

#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/run_area.h"
#include "measure/virtual_line.h"
#include "modes/ground_capacitance.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "results/result_memory.h"
#include "results/result_save.h"
#include "results/show_result.h"
#include "results/test_frame.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/language.h"
#include "ui/screen_frame.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// Passed to Discharge after the runs and again before each GND run.
constexpr int32_t kDischargeAfterRuns = 300;

// The start screen, the runs and the result, again while the user asks for a new measurement.
int RunCableTest(const MeasModeDescriptor& test) {
  SetMeasMode(test.mode);
  for (;;) {
    ClearScreen();
    ClearResults();
    DrawTestFrame(ModePicture::Start);
    // SAVE on the start screen is handled through ResultSave.
    const KeyCode key = PreMeasurementKeys(ResultSave);
    if (key == KeyEsc) break;
    // Help or a new input mode: the start screen again.
    if (key == KeyHelp || key == KeyF3) continue;

    DrawTestFrame(ModePicture::Running);
    StartCountdown(TX_TIME_LEFT, test.countdown.seconds, test.countdown.x, test.countdown.y);
    runner.overdriven = 0;
    const int32_t r = test.runs();
    // kRunStartStop is checked before the test for below 0, so it restarts the test rather than
    // ending it.
    if (r == kRunStartStop) continue;
    if (r < 0) break;
    Discharge(kDischargeAfterRuns);
    // Only START/STOP from the result measures again; any other key ends the test.
    if (ShowResult(RV_FRESH) != KeyStartStop) break;
  }
  StopMeasurement();
  return 0;
}

// 2 wire & GND: the two methods, each with three runs and the values so far shown between them.
constexpr int32_t kWithShortPicture = 283;
constexpr int32_t kTwoPolePicture = 284;
constexpr int32_t kGndCountdownY = 130;
constexpr uint32_t kGndRunSeconds = 4;
// The countdown stands at one place in Russian, whose label is long; otherwise it moves under
// the value being measured.
constexpr int32_t kGndCountdownRussianX = 184;

// For one pair: the command of each method, the slots its runs fill, the record field it sets, the
// value of each method, and the countdown's x.
struct GndRun {
  MeasCommand withShort, twoPole;
  const RunSlots* slots;
  int32_t field;
  float withShortValue, twoPoleValue;
  int32_t countX;
};
// a-b uses the same command for both methods.
constexpr GndRun kGndRuns[] = {
    {MC_B_A_LA, MC_B_A_LA, &kCapacitanceRunArea.ab, MR_C_AB, kDemoMutualFarads, kDemoMutualFarads,
     184},
    {MC_EB_A_LA, MC_E_A_LA, &kCapacitanceRunArea.ae, MR_C_AE, 1.51e-7f, 1.335e-7f, 80},
    {MC_EA_B_LA, MC_E_B_LA, &kCapacitanceRunArea.be, MR_C_BE, 1.52e-7f, 1.344e-7f, 278},
};

void ClearRow(int32_t y) {
  RoleBox(0, y, 320, FontHeight(), 0);
}

int32_t TwoWireGndRuns(int16_t variant) {
  const bool withShort = variant == kGroundWithShortCircuit;
  for (const GndRun& run : kGndRuns) {
    if (&run != &kGndRuns[0]) ShowResult(RV_REDRAW);
    ClearRow(kGndCountdownY);
    const int32_t x =
        ParamGet(PAR_LANGUAGE) == kLanguageRussian ? kGndCountdownRussianX : run.countX;
    StartCountdown(TX_TIME_LEFT, kGndRunSeconds, x, kGndCountdownY);
    Discharge(kDischargeAfterRuns);
    runner.overdriven = 0;
    // A result below 0 leaves at once with that value, for the caller to act on.
    const int32_t r = RunIntoRecord(withShort ? run.withShort : run.twoPole, *run.slots);
    if (r < 0) return r;
    ShowOverdriven();
    // FromLineOr is given the pair's first average slot and the method's value, and its return
    // value goes into the pair's field.
    MrSetFloat(run.field, FromLineOr(MrFloat(run.slots->avg[0]),
                                     withShort ? run.withShortValue : run.twoPoleValue));
  }
  // 1 once all three pairs are done.
  return 1;
}

}  // namespace

int LoopResistanceTest(int16_t) {
  return RunCableTest(kLoopResistanceMode);
}

int ResistanceDifferenceTest(int16_t) {
  return RunCableTest(kResistanceDifferenceMode);
}

int TwoWireCapacitanceTest(int16_t) {
  return RunCableTest(kMutualCapacitanceMode);
}

int CapacitiveBalanceTest(int16_t) {
  return RunCableTest(kCapacitiveBalanceMode);
}

int TwoWireGndCapacitanceTest(int16_t) {
  SetMeasMode(MM_C2W_GND);
  for (;;) {
    // Every cycle starts with the 2-pole method; switching the method keeps the results.
    ClearResults();
    KeyCode key;
    for (;;) {
      ClearScreen();
      DrawTestFrame(ModePicture::Start);
      const int16_t variant = MrShort(MR_VARIANT);
      DrawImage(variant == kGroundWithShortCircuit ? kWithShortPicture : kTwoPolePicture, 115, 125);
      key = PreMeasurementKeys(ResultSave);
      // F1 flips MR_VARIANT and draws the start screen again with the other picture; HELP and F3
      // redraw it too, and any other key leaves this loop.
      if (key == KeyF1) {
        MrSetShort(MR_VARIANT,
                   variant == kGroundWithShortCircuit ? kGroundTwoPole : kGroundWithShortCircuit);
      } else if (key != KeyHelp && key != KeyF3) {
        break;
      }
    }
    if (key == KeyEsc) break;

    // Read again, because F1 may have changed it in the loop above.
    const int16_t variant = MrShort(MR_VARIANT);
    DrawTestFrame(variant == kGroundWithShortCircuit ? ModePicture::WithShortCircuit
                                                     : ModePicture::TwoPole);
    SetCursor(15, 40);
    PutText(MrShort(MR_INPUT_MODE) == kInputNoiseProtected ? TX_PROTECTED : TX_SENSITIVE);
    const int32_t r = TwoWireGndRuns(variant);
    // START/STOP during the runs returns to a freshly cleared start screen; any other result below
    // 0 ends the test.
    if (r == kRunStartStop) continue;
    if (r < 0) break;
    Discharge(kDischargeAfterRuns);
    if (ShowResult(RV_FRESH) != KeyStartStop) break;
  }
  StopMeasurement();
  return 0;
}
