/*
 * Checks the cable-pair tests and their helpers on the headless platform. Two plain tests work
 * through tables: the capacitive balance computed from two capacitances to earth, and the
 * insulation command built from a voltage, a range and a base command. The screen tests schedule
 * key presses and checks at fixture times and then run a screen up to a time limit. Each check
 * increments checked, so the final count shows that every check really fired. Most of them read
 * the measurement record after a full cycle and press ESC twice, once for the result screen and
 * once for the start screen.
 */
#include "screens/cable_tests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/screen_text.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/run_layouts.h"
#include "modes/capacitive_balance.h"
#include "screens/insulation_screen.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/screen_reading.h"
#include "ui/catalogue.h"
#include "ui/screen_frame.h"

namespace {

// The expected values fit dC = |cAE − cBE|, ratio = smaller / larger and bal = dC / mean × 100.
// For 310 nF and 305 nF that is 5 nF / 307.5 nF = 1.626 %. A balance under 0.1 % reads 0 while dC
// and ratio are kept. An input under 10 pF, zero, negative or NoValue gives NoValue for all three.
TEST(CapacitiveBalanceTest, ComparesTheTwoCapacitancesToEarth) {
  struct Case {
    float cAE, cBE;
    // A NoValue in dC marks a row whose three results must all be NoValue; the other expected
    // fields of that row are not read.
    float dC, ratio, bal;  // NoValue: not computed
  } cases[] = {
      // The demonstration values: 5 nF, 0.98387, 1.626 %, in either order.
      {3.1e-7f, 3.05e-7f, 5e-9f, 0.983871f, 1.626016f},
      {3.05e-7f, 3.1e-7f, 5e-9f, 0.983871f, 1.626016f},
      {2e-7f, 2e-7f, 0, 1, 0},
      // An unbalance below 0.1 % counts as none; just above it stays.
      {1.0009e-7f, 1e-7f, 9e-11f, 0.999101f, 0},
      {1.0011e-7f, 1e-7f, 1.1e-10f, 0.998901f, 0.109940f},
      // Exactly 10 pF still counts.
      {1e-11f, 2e-11f, 1e-11f, 0.5f, 66.66667f},
      // Too small or not measured: nothing follows.
      {9e-12f, 3e-7f, NoValue, NoValue, NoValue},
      {3e-7f, 0, NoValue, NoValue, NoValue},
      {3e-7f, -3e-7f, NoValue, NoValue, NoValue},
      {NoValue, 3e-7f, NoValue, NoValue, NoValue},
      {3e-7f, NoValue, NoValue, NoValue, NoValue},
  };
  for (const Case& c : cases) {
    const CapacitiveBalance b = ComputeCapacitiveBalance(c.cAE, c.cBE);
    SCOPED_TRACE(testing::Message() << c.cAE << " / " << c.cBE);
    if (IsNoValue(c.dC)) {
      EXPECT_TRUE(IsNoValue(b.dC));
      EXPECT_TRUE(IsNoValue(b.ratio));
      EXPECT_TRUE(IsNoValue(b.bal));
      continue;
    }
    // The dC tolerance grows with the capacitance because subtracting two nearly equal floats
    // loses precision; it is 2e-10 F for the 200 nF row.
    EXPECT_NEAR(b.dC, c.dC, 1e-3 * c.cAE);
    EXPECT_NEAR(b.ratio, c.ratio, 1e-5);
    EXPECT_NEAR(b.bal, c.bal, 1e-3);
  }
}

// The expected commands differ by fixed bits. 250 V adds 0x400 over 100 V (0x37A to 0x77A), and
// the 10 GΩ range adds 0x1000 (0x37A to 0x137A). Both together add 0x1400 to the second-of-pair
// base (0x17A to 0x157A).
TEST(InsulationCommandTest, VoltageAndRangeBitsJoinTheBase) {
  const MeasCommand first = MC_E_AB_R | MC_INSULATION_VOLTAGE | MC_FIRST_OF_PAIR;  // 0x37A
  const MeasCommand second = MC_E_AB_R | MC_INSULATION_VOLTAGE;                    // 0x17A
  struct Case {
    int32_t volts, range;
    MeasCommand base, command;
  } cases[] = {
      {100, kInsulationRange300M, first, 0x37A},
      {250, kInsulationRange300M, first, 0x77A},
      {100, kInsulationRange10G, first, 0x137A},
      {250, kInsulationRange10G, second, 0x157A},
      {500, kInsulationRange300M, MC_EB_A_R | MC_INSULATION_VOLTAGE, 0x978},
      {100, kInsulationRange300M, MC_EA_B_R | MC_INSULATION_VOLTAGE | MC_FIRST_OF_PAIR, 0x379},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InsulationCommand(c.volts, c.range, c.base), c.command)
        << c.volts << " V, range " << c.range;
  }
}

// The screens run on the headless platform; the result screen is left with ESC (no save
// warning), the start screen with ESC.
class CableTestScreens : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ParamSet(PAR_SAVE_WARNING, 0);
  }
  // A screen that overstays is left with four ESC presses, enough from inside its result.
  void RunScreen(int (*screen)(int16_t), uint64_t until) {
    ScreenFixture::RunScreen(screen, until, 4);
  }
  // START, then a look at the record once the runs are done.
  void MeasureAndCheck(int (*screen)(int16_t), std::function<void()> check) {
    // The timeline is START at 300, the record read at 5000 once the runs and the discharge are
    // over, then ESC at 5100 and ESC at 5400. The screen must return before 7000, and checked == 1
    // proves the check ran and was not skipped by an early exit.
    PressAt(300, KiStartStop);
    At(5000, [&] {
      check();
      ++checked;
    });
    PressAt(5100, KiEsc);
    PressAt(5400, KiEsc);
    RunScreen(screen, 7000);
    EXPECT_EQ(checked, 1);
  }
};

TEST_F(CableTestScreens, LoopResistanceWritesItsResultAndBothRuns) {
  MeasureAndCheck(LoopResistanceTest, [] {
    EXPECT_EQ(CurrentMeasMode(), MM_LOOP);
    EXPECT_FLOAT_EQ(MrFloat(MR_RL), 1.234f);
    // MR_RA and MR_RB are each half of MR_RL: 0.617 = 1.234 / 2.
    EXPECT_FLOAT_EQ(MrFloat(MR_RA), 0.617f);
    EXPECT_FLOAT_EQ(MrFloat(MR_RB), 0.617f);
    EXPECT_EQ(MrShort(kLoopRunArea.bridgeHd.used), 2) << "two readings averaged";
    EXPECT_FLOAT_EQ(MrFloat(kLoopRunArea.bridgeHd.avg[0]), 0.0f)
        << "the driver has no loop values: averages of 0";
    EXPECT_EQ(driver.command, MC_SABE) << "the line was discharged last";
  });
}

TEST_F(CableTestScreens, ResistanceDifferenceKeepsTheBridgeRunsForTheEvaluation) {
  // Besides the results, the earth and bridge run areas keep their averaged values and use counts
  // in the record; avg[2] and avg[0] pick single values out of those runs.
  MeasureAndCheck(ResistanceDifferenceTest, [] {
    EXPECT_FLOAT_EQ(MrFloat(MR_RL), 1.234f);
    EXPECT_FLOAT_EQ(MrFloat(MR_VDC_AB), 1.0f);
    EXPECT_FLOAT_EQ(MrFloat(MR_VAC_BE), 0.3f);
    EXPECT_FLOAT_EQ(MrFloat(kDifferenceRunArea.earthLx.avg[2]), 1.003f) << "E_AB_LX value 2";
    EXPECT_FLOAT_EQ(MrFloat(kDifferenceRunArea.earthLd.avg[2]), 0.0f) << "E_AB_LD value 2";
    EXPECT_FLOAT_EQ(MrFloat(kDifferenceRunArea.bridgeHx.avg[0]), -1.24274e-5f) << "B_A_HX value 0";
    EXPECT_FLOAT_EQ(MrFloat(kDifferenceRunArea.bridgeHd.avg[0]), 0.0884898f) << "B_A_HD value 0";
    EXPECT_EQ(MrShort(kDifferenceRunArea.bridgeHd.used), 2);
    EXPECT_EQ(MrShort(kDifferenceRunArea.earthLx.used), 2);
  });
}

TEST_F(CableTestScreens, TwoWireCapacitance) {
  MeasureAndCheck(TwoWireCapacitanceTest, [] {
    EXPECT_FLOAT_EQ(MrFloat(MR_C_AB), 1.015e-7f);
    EXPECT_EQ(MrShort(kCapacitanceRunArea.ab.used), 2);
    EXPECT_EQ(MrShort(MR_FLAGS), 0) << "not overdriven";
  });
}

TEST_F(CableTestScreens, CapacitiveBalanceComputesFromTheDemonstrationValues) {
  // The derived values match the first row of the balance table, computed from the two measured
  // capacitances to earth.
  MeasureAndCheck(CapacitiveBalanceTest, [] {
    EXPECT_FLOAT_EQ(MrFloat(MR_C_AE), 3.1e-7f);
    EXPECT_FLOAT_EQ(MrFloat(MR_C_BE), 3.05e-7f);
    EXPECT_NEAR(MrFloat(MR_DC), 5e-9f, 1e-12);
    EXPECT_NEAR(MrFloat(MR_CRATIO), 0.98387f, 1e-5);
    EXPECT_NEAR(MrFloat(MR_BAL), 1.626f, 1e-3);
  });
}

// MR_VARIANT is 2 for the two-pole method and 1 for the short-circuit method, and each F1 swaps
// them along with the start screen's texts. The third F1, at 1100, leaves variant 1 for the cycle
// started at 1400. Its capacitances to earth differ from the two-pole ones checked in the next
// test.
TEST_F(CableTestScreens, TwoWireGndOpensInTwoPoleAndF1SwitchesTheMethod) {
  At(200, [&] {
    EXPECT_EQ(MrShort(MR_VARIANT), 2);
    EXPECT_TRUE(OnScreen("2 POLE CAPACITANCES"));
    EXPECT_TRUE(OnScreen("SHORT."));
    ++checked;
  });
  PressAt(300, KiF1);
  At(600, [&] {
    EXPECT_EQ(MrShort(MR_VARIANT), 1);
    EXPECT_TRUE(OnScreen("WITH SHORT CIRCUIT  (EN 50289-1-5:2001)"));
    EXPECT_TRUE(OnScreen("2 POLE"));
    EXPECT_FALSE(OnScreen("2 POLE CAPACITANCES"));
    ++checked;
  });
  PressAt(700, KiF1);
  At(1000, [&] {
    EXPECT_EQ(MrShort(MR_VARIANT), 2);
    EXPECT_TRUE(OnScreen("2 POLE CAPACITANCES"));
    ++checked;
  });
  PressAt(1100, KiF1);
  PressAt(1400, KiStartStop);
  At(6000, [&] {
    EXPECT_EQ(MrShort(MR_VARIANT), 1);
    EXPECT_FLOAT_EQ(MrFloat(MR_C_AB), 1.015e-7f);
    EXPECT_FLOAT_EQ(MrFloat(MR_C_AE), 1.51e-7f);
    EXPECT_FLOAT_EQ(MrFloat(MR_C_BE), 1.52e-7f);
    EXPECT_EQ(MrShort(kCapacitanceRunArea.ab.used), 2);
    EXPECT_EQ(MrShort(kCapacitanceRunArea.ae.used), 2);
    EXPECT_EQ(MrShort(kCapacitanceRunArea.be.used), 2);
    ++checked;
  });
  PressAt(6100, KiEsc);
  PressAt(6400, KiEsc);
  RunScreen(TwoWireGndCapacitanceTest, 8000);
  EXPECT_EQ(checked, 4);
}

TEST_F(CableTestScreens, TwoWireGndTwoPoleValues) {
  MeasureAndCheck(TwoWireGndCapacitanceTest, [] {
    EXPECT_EQ(MrShort(MR_VARIANT), 2);
    EXPECT_FLOAT_EQ(MrFloat(MR_C_AB), 1.015e-7f);
    EXPECT_FLOAT_EQ(MrFloat(MR_C_AE), 1.335e-7f);
    EXPECT_FLOAT_EQ(MrFloat(MR_C_BE), 1.344e-7f);
  });
}

// F1 toggles only between 100 V and 250 V, and F3 switches the range. The presses at 1100 and 1400
// leave 250 V in the 10 GΩ range before START at 1800.
TEST_F(CableTestScreens, InsulationTogglesVoltageAndRangeAndMeasures) {
  At(200, [&] {
    EXPECT_TRUE(OnScreen("100V"));
    EXPECT_TRUE(OnScreen("300MΩ"));
    EXPECT_TRUE(OnScreen("VOLTAGE"));
    EXPECT_TRUE(OnScreen("RANGE"));
    EXPECT_EQ(MrShort(kInsulationRunArea.range), kInsulationRange300M);
    ++checked;
  });
  PressAt(300, KiF1);
  At(600, [&] {
    EXPECT_TRUE(OnScreen("250V"));
    ++checked;
  });
  PressAt(700, KiF1);
  At(1000, [&] {
    EXPECT_TRUE(OnScreen("100V")) << "F1 alternates 100 V and 250 V only";
    ++checked;
  });
  PressAt(1100, KiF1);
  PressAt(1400, KiF3);
  At(1700, [&] {
    EXPECT_TRUE(OnScreen("10GΩ"));
    EXPECT_TRUE(OnScreen("250V"));
    ++checked;
  });
  PressAt(1800, KiStartStop);
  // By 8000 the cycle has finished at step 1. MR_VDC_AB equals the second A–B run's average, not
  // the first run's 0.
  At(8000, [&] {
    EXPECT_EQ(MrShort(kInsulationRunArea.volts), 250);
    EXPECT_EQ(MrShort(kInsulationRunArea.range), kInsulationRange10G);
    EXPECT_EQ(MrShort(kInsulationRunArea.step), 1);
    EXPECT_EQ(MrShort(MR_VARIANT), 1);
    EXPECT_FLOAT_EQ(MrFloat(MR_RISO), 5.0e8f);
    EXPECT_FLOAT_EQ(MrFloat(MR_R_AE), 5.0e8f);
    EXPECT_FLOAT_EQ(MrFloat(MR_R_BE), 5.0e8f);
    EXPECT_FLOAT_EQ(MrFloat(MR_VDC_AB), 0.5f);
    EXPECT_FLOAT_EQ(MrFloat(kInsulationRunArea.abSecond.avg[0]), 0.5f);
    EXPECT_FLOAT_EQ(MrFloat(kInsulationRunArea.abFirst.avg[0]), 0.0f);
    EXPECT_FLOAT_EQ(MrFloat(kInsulationRunArea.aeFirst.avg[0]), 6.0f);
    EXPECT_FLOAT_EQ(MrFloat(kInsulationRunArea.beFirst.avg[0]), 7.0f);
    EXPECT_EQ(MrShort(kInsulationRunArea.beFirst.used), 2) << "the fifth run was averaged";
    EXPECT_EQ(runner.countdown.x, -1) << "the countdown is off";
    EXPECT_EQ(driver.command, MC_SABE) << "the line was discharged last";
    ++checked;
  });
  PressAt(8100, KiEsc);
  PressAt(8400, KiEsc);
  RunScreen(InsulationResistanceTest, 10000);
  EXPECT_EQ(checked, 5);
}

// START/STOP during the runs starts the cycle again: the results are cleared, the range and the
// voltage chosen on this visit stay.
TEST_F(CableTestScreens, InsulationRestartKeepsRangeAndVoltage) {
  PressAt(300, KiF1);
  PressAt(600, KiF3);
  // Both presses arrive in the same tick: the first starts the runs, and the second, coming during
  // them, restarts the cycle. MR_RISO is set just before, so its NoValue at 1300 shows that the
  // restart cleared the results.
  At(900, [] {
    MrSetFloat(MR_RISO, 1.0f);  // a result of an earlier cycle
    KeyButtonEvent(KiStartStop, 1);
    KeyButtonEvent(KiStartStop, 1);
  });
  At(1300, [&] {
    EXPECT_TRUE(IsNoValue(MrFloat(MR_RISO))) << "cleared by the restart";
    EXPECT_EQ(MrShort(kInsulationRunArea.range), kInsulationRange10G);
    EXPECT_TRUE(OnScreen("250V"));
    EXPECT_TRUE(OnScreen("10GΩ"));
    EXPECT_TRUE(OnScreen("START THE MEASUREMENT WITH START/STOP"));
    ++checked;
  });
  PressAt(1400, KiEsc);
  RunScreen(InsulationResistanceTest, 3000);
  EXPECT_EQ(checked, 1);
}

// The test runs the 2-pole method: its help page is the 2-pole one.
TEST_F(CableTestScreens, InsulationHelpIsTheTwoPolePage) {
  PressAt(300, KiHelp);
  At(600, [&] {
    EXPECT_TRUE(OnScreen("2-pole values, the third conductor floating:"));
    ++checked;
  });
  // ESC on the help page returns to the start screen instead of leaving the test, so a second ESC
  // is needed to leave.
  PressAt(700, KiEsc);
  At(1000, [&] {
    EXPECT_TRUE(OnScreen("RANGE")) << "the start screen again";
    ++checked;
  });
  PressAt(1100, KiEsc);
  RunScreen(InsulationResistanceTest, 2000);
  EXPECT_EQ(checked, 2);
}

// A new visit starts at 100 V and the 300 MΩ range again.
TEST_F(CableTestScreens, InsulationStartsEachVisitAt100VoltsIn300Megohms) {
  PressAt(300, KiF1);
  PressAt(600, KiF3);
  PressAt(900, KiEsc);
  RunScreen(InsulationResistanceTest, 2000);
  // After leaving, the run area still holds the 10 GΩ range, yet the next visit shows 100 V and
  // 300 MΩ.
  EXPECT_EQ(MrShort(kInsulationRunArea.range), kInsulationRange10G);
  At(200, [&] {
    EXPECT_TRUE(OnScreen("100V"));
    EXPECT_TRUE(OnScreen("300MΩ"));
    ++checked;
  });
  PressAt(300, KiEsc);
  RunScreen(InsulationResistanceTest, 2000);
  EXPECT_EQ(checked, 1);
}

// ESC during the runs leaves the test; START/STOP during them restarts it with cleared results.
TEST_F(CableTestScreens, AbortsDuringTheRuns) {
  // Two START presses arrive in one tick, and the second one, during the runs, breaks the cycle
  // off and returns to the start screen.
  At(300, [] {
    KeyButtonEvent(KiStartStop, 1);
    KeyButtonEvent(KiStartStop, 1);
  });
  At(700, [&] {
    EXPECT_TRUE(IsNoValue(MrFloat(MR_C_AB))) << "the aborted cycle wrote no result";
    EXPECT_EQ(driver.command, MC_SABE) << "the runner discharged the line";
    EXPECT_FALSE(OnScreen("TIME LEFT:")) << "the start screen again";
    EXPECT_TRUE(OnScreen("MUTUAL CAPACITANCE 2 WIRE"));
    ++checked;
  });
  At(800, [] {
    // START begins a new cycle and ESC in the same tick leaves during its runs, so the screen
    // returns before 1100 with no capacitance written.
    KeyButtonEvent(KiStartStop, 1);
    KeyButtonEvent(KiEsc, 1);
  });
  RunScreen(TwoWireCapacitanceTest, 1100);
  EXPECT_EQ(checked, 1);
  EXPECT_TRUE(IsNoValue(MrFloat(MR_C_AB))) << "ESC during the run left before the result";
}

}  // namespace
