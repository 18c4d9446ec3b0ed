#include "screens/cable_tests.h"

#include <cmath>

#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/virtual_line.h"
#include "results/result_memory.h"
#include "results/show_result.h"
#include "screens/run_area.h"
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

constexpr int32_t kDischargeAfterRuns = 300;

// Where the runs of each test leave their outputs in the run area.
constexpr RunSlots kLoopHx = {{210, 214}, 0, 218, 220};
constexpr RunSlots kLoopHd = {{198, 202}, 0, 218, 220};
constexpr RunSlots kRdiffHx = {{210, 214}, 0, 218, 220};
constexpr RunSlots kRdiffHd = {{198, 202}, 0, 206, 208};
constexpr RunSlots kRdiffLx = {{242, 246, 250}, 0, 254, 256};
constexpr RunSlots kRdiffLd = {{226, 230, 234}, 0, 238, 240};
constexpr RunSlots kCapacitanceFirst = {{222, 226, 0, 238, 242, 0}, 234, 250, 252};
constexpr RunSlots kBalanceFirst = {{222, 226, 230, 238, 242, 246}, 234, 250, 252};
constexpr RunSlots kGndSecond = {{254, 258, 0, 262, 266, 0}, 234, 270, 272};
constexpr RunSlots kGndThird = {{274, 0, 278, 282, 0, 286}, 234, 290, 292};

// The demonstration results written after the runs.
constexpr float kLoopOhms = 1.234f;
constexpr float kWireOhms = 0.617f;
constexpr float kMutualFarads = 1.015e-7f;
constexpr float kBalanceAeFarads = 3.1e-7f;
constexpr float kBalanceBeFarads = 3.05e-7f;

// Below this a capacitance counts as not measured for the balance.
constexpr float kBalanceMinFarads = 1e-11f;
// An unbalance below this many percent is shown as 0.
constexpr float kBalanceMinPercent = 0.1f;

// One test of the common cycle: its frames, countdown and runs.
struct CableTest {
  int16_t mode;
  int16_t startX, startY;
  int16_t runStage, runX, runY;
  uint16_t seconds;
  int16_t countX, countY;
  // 1 when the runs completed and the results are written; -23 or -27 when one was aborted.
  int32_t (*runs)();
};

int32_t LoopRuns() {
  int32_t r = RunIntoRecord(MC_B_A_HX, kLoopHx);
  if (r < 0) return r;
  r = RunIntoRecord(MC_B_A_HD, kLoopHd);
  if (r < 0) return r;
  const float loop = MrFloat(kLoopHd.avg[0]);
  MrSetFloat(MR_RL, FromLineOr(loop, kLoopOhms));
  MrSetFloat(MR_RA, FromLineOr(loop / 2, kWireOhms));
  MrSetFloat(MR_RB, FromLineOr(loop / 2, kWireOhms));
  return 1;
}

// Ra, Rb and dR follow in the result's evaluation from the two E_AB runs.
int32_t ResistanceDifferenceRuns() {
  int32_t r = CheckLineVoltages();
  if (r < 0) return r;
  r = RunIntoRecord(MC_B_A_HX, kRdiffHx);
  if (r < 0) return r;
  r = RunIntoRecord(MC_B_A_HD, kRdiffHd);
  if (r < 0) return r;
  MrSetFloat(MR_RL, FromLineOr(MrFloat(kRdiffHd.avg[0]), kLoopOhms));
  runner.overdriven = 0;
  r = RunIntoRecord(MC_E_AB_LX, kRdiffLx);
  if (r < 0) return r;
  r = RunIntoRecord(MC_E_AB_LD, kRdiffLd);
  if (r < 0) return r;
  ShowOverdriven();
  return 1;
}

int32_t TwoWireRuns() {
  const int32_t r = RunIntoRecord(MC_B_A_LA, kCapacitanceFirst);
  if (r < 0) return r;
  ShowOverdriven();
  MrSetFloat(MR_C_AB, FromLineOr(MrFloat(kCapacitanceFirst.avg[0]), kMutualFarads));
  return 1;
}

int32_t CapacitiveBalanceRuns() {
  const int32_t r = RunIntoRecord(MC_E_AB_LA, kBalanceFirst);
  if (r < 0) return r;
  ShowOverdriven();
  MrSetFloat(MR_C_AE, FromLineOr(MrFloat(kBalanceFirst.avg[0]), kBalanceAeFarads));
  MrSetFloat(MR_C_BE, FromLineOr(MrFloat(kBalanceFirst.avg[1]), kBalanceBeFarads));
  EvaluateCapacitiveBalance();
  return 1;
}

constexpr CableTest kLoopTest = {MM_LOOP, 40, 45, 2, 40, 45, 28, 190, 187, LoopRuns};
constexpr CableTest kResistanceDifferenceTest = {MM_RDIFF, 88, 45,  2,   88,
                                                 45,       75, 190, 180, ResistanceDifferenceRuns};
constexpr CableTest kTwoWireTest = {MM_C2W, 88, 45, 3, 0, 40, 4, 190, 180, TwoWireRuns};
constexpr CableTest kCapacitiveBalanceTest = {MM_CBALANCE, 88, 45,  2,   88,
                                              45,          32, 190, 180, CapacitiveBalanceRuns};

// The start screen, the runs and the result, again while the user asks for a new measurement.
int RunCableTest(const CableTest& test) {
  SetMeasMode(test.mode);
  for (;;) {
    ClearScreen();
    ClearResults();
    DrawTestFrame(test.mode, test.startX, test.startY, 0, 1, 0);
    const KeyCode key = PreMeasurementKeys(ResultSave);
    if (key == KeyEsc) break;
    // Help or a new input mode: the start screen again.
    if (key == KeyHelp || key == KeyF3) continue;

    DrawTestFrame(test.mode, test.runX, test.runY, 0, test.runStage, 0);
    StartCountdown(TX_TIME_LEFT, test.seconds, test.countX, test.countY);
    runner.overdriven = 0;
    const int32_t r = test.runs();
    if (r == kRunStartStop) continue;
    if (r < 0) break;
    Discharge(kDischargeAfterRuns);
    if (ShowResult(RV_FRESH) != KeyStartStop) break;
  }
  StopMeasurement();
  return 0;
}

// 2 wire & GND: the two methods, each with three runs and the values so far shown between them.
constexpr int16_t kWithShortCircuit = 1;
constexpr int16_t kTwoPole = 2;
constexpr int32_t kWithShortPicture = 283;
constexpr int32_t kTwoPolePicture = 284;
constexpr int32_t kGndCountdownY = 130;
constexpr uint32_t kGndRunSeconds = 4;
// The countdown stands at one place in Russian, whose label is long; otherwise it moves under
// the value being measured.
constexpr int32_t kGndCountdownRussianX = 184;

struct GndRun {
  MeasCommand withShort, twoPole;
  const RunSlots* slots;
  int32_t field;
  float withShortValue, twoPoleValue;
  int32_t countX;
};
constexpr GndRun kGndRuns[] = {
    {MC_B_A_LA, MC_B_A_LA, &kCapacitanceFirst, MR_C_AB, kMutualFarads, kMutualFarads, 184},
    {MC_EB_A_LA, MC_E_A_LA, &kGndSecond, MR_C_AE, 1.51e-7f, 1.335e-7f, 80},
    {MC_EA_B_LA, MC_E_B_LA, &kGndThird, MR_C_BE, 1.52e-7f, 1.344e-7f, 278},
};

void ClearRow(int32_t y) {
  RoleBox(0, y, 320, FontHeight(), 0);
}

int32_t TwoWireGndRuns(int16_t variant) {
  const bool withShort = variant == kWithShortCircuit;
  for (const GndRun& run : kGndRuns) {
    if (&run != &kGndRuns[0]) ShowResult(RV_REDRAW);
    ClearRow(kGndCountdownY);
    const int32_t x =
        ParamGet(PAR_LANGUAGE) == kLanguageRussian ? kGndCountdownRussianX : run.countX;
    StartCountdown(TX_TIME_LEFT, kGndRunSeconds, x, kGndCountdownY);
    Discharge(kDischargeAfterRuns);
    runner.overdriven = 0;
    const int32_t r = RunIntoRecord(withShort ? run.withShort : run.twoPole, *run.slots);
    if (r < 0) return r;
    ShowOverdriven();
    MrSetFloat(run.field, FromLineOr(MrFloat(run.slots->avg[0]),
                                     withShort ? run.withShortValue : run.twoPoleValue));
  }
  return 1;
}

}  // namespace

CapacitiveBalance ComputeCapacitiveBalance(float cAE, float cBE) {
  CapacitiveBalance b = {NoValue, NoValue, NoValue};
  // A capacitance that was not measured holds NoValue, which must not pass for a large one.
  const auto measured = [](float c) { return c >= kBalanceMinFarads && !IsNoValue(c); };
  if (!measured(cAE) || !measured(cBE)) return b;
  b.dC = std::fabs(cAE - cBE);
  b.ratio = cAE / cBE;
  if (b.ratio > 1) b.ratio = cBE / cAE;
  b.bal = std::fabs((cAE - cBE) / (cAE + cBE)) * 200;
  if (b.bal < kBalanceMinPercent) b.bal = 0;
  return b;
}

void EvaluateCapacitiveBalance() {
  const CapacitiveBalance b = ComputeCapacitiveBalance(MrFloat(MR_C_AE), MrFloat(MR_C_BE));
  MrSetFloat(MR_DC, b.dC);
  MrSetFloat(MR_CRATIO, b.ratio);
  MrSetFloat(MR_BAL, b.bal);
}

int LoopResistanceTest(int16_t) {
  return RunCableTest(kLoopTest);
}

int ResistanceDifferenceTest(int16_t) {
  return RunCableTest(kResistanceDifferenceTest);
}

int TwoWireCapacitanceTest(int16_t) {
  return RunCableTest(kTwoWireTest);
}

int CapacitiveBalanceTest(int16_t) {
  return RunCableTest(kCapacitiveBalanceTest);
}

int TwoWireGndCapacitanceTest(int16_t) {
  SetMeasMode(MM_C2W_GND);
  for (;;) {
    // Every cycle starts with the 2-pole method; switching the method keeps the results.
    ClearResults();
    KeyCode key;
    for (;;) {
      ClearScreen();
      DrawTestFrame(MM_C2W_GND, 88, 45, 0, 1, 0);
      const int16_t variant = MrShort(MR_VARIANT);
      DrawImage(variant == kWithShortCircuit ? kWithShortPicture : kTwoPolePicture, 115, 125);
      key = PreMeasurementKeys(ResultSave);
      if (key == KeyF1) {
        MrSetShort(MR_VARIANT, variant == kWithShortCircuit ? kTwoPole : kWithShortCircuit);
      } else if (key != KeyHelp && key != KeyF3) {
        break;
      }
    }
    if (key == KeyEsc) break;

    const int16_t variant = MrShort(MR_VARIANT);
    DrawTestFrame(MM_C2W_GND, 16, 35, 0, variant == kWithShortCircuit ? 3 : 4, 0);
    SetCursor(15, 40);
    PutText(MrShort(MR_INPUT_MODE) == kInputNoiseProtected ? TX_PROTECTED : TX_SENSITIVE);
    const int32_t r = TwoWireGndRuns(variant);
    if (r == kRunStartStop) continue;
    if (r < 0) break;
    Discharge(kDischargeAfterRuns);
    if (ShowResult(RV_FRESH) != KeyStartStop) break;
  }
  StopMeasurement();
  return 0;
}
