/*
 * Tests the interruption measurement at three levels: the table-driven ratio function, the run
 * InterruptionRun called directly on a record set up as the start screen leaves it, and the whole
 * InterruptionMeasurement screen. The screen tests schedule checks and key presses by time with At
 * and PressAt, and RunScreen then drives the screen up to its time limit. The fixture's `checked`
 * counter counts the scheduled checks that actually ran, so a check that never fires fails the
 * final count.
 */
#include "screens/interruption.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "host/key_queue.h"
#include "host/screen_text.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/run_layouts.h"
#include "results/cable_footer.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/screen_reading.h"
#include "ui/screen_frame.h"

namespace {

TEST(InterruptionRatio, TheSmallerCapacitanceIsTheBrokenWire) {
  // Closed loop, first case: the first ratio 2/(120/160+1) is about 1.143 and above 1, so the
  // wires swap and the result is 2/(160/120+1), about 0.857.
  const struct {
    int16_t method;
    float cAE, cBE;
    int16_t wire;
    float ratio;
  } cases[] = {
      // The demonstration values: wire b is the shorter one.
      {IM_OPEN_LOOP, 160e-9f, 120e-9f, 1, 0.75f},
      {IM_CLOSED_LOOP, 160e-9f, 120e-9f, 1, 2.0f * 120 / (120 + 160)},
      // Wire a the shorter one.
      {IM_OPEN_LOOP, 120e-9f, 160e-9f, 0, 0.75f},
      {IM_CLOSED_LOOP, 120e-9f, 160e-9f, 0, 2.0f * 120 / (120 + 160)},
      // Equal capacitances name wire a, at the far end.
      {IM_OPEN_LOOP, 100e-9f, 100e-9f, 0, 1.0f},
      {IM_CLOSED_LOOP, 100e-9f, 100e-9f, 0, 1.0f},
      // A break right at the start: nothing of the wire is connected.
      {IM_OPEN_LOOP, 160e-9f, 1e-15f, 1, 1e-15f / 160e-9f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << " " << c.cAE << " " << c.cBE);
    // Starting at -1 shows that the function writes the wire in every case, including wire a.
    int16_t wire = -1;
    EXPECT_FLOAT_EQ(InterruptionRatio(c.method, c.cAE, c.cBE, &wire), c.ratio);
    EXPECT_EQ(wire, c.wire);
  }
}

TEST(InterruptionRatio, AMissingOrZeroCapacitanceGivesNoRatio) {
  // NaN fails the `> 0` test, just as zero and negatives do. The wire reads 0 because the function
  // resets it before rejecting.
  const float bad[] = {0.0f, -1e-9f, NoValue, std::numeric_limits<float>::quiet_NaN()};
  for (int16_t method : {IM_OPEN_LOOP, IM_CLOSED_LOOP}) {
    for (float b : bad) {
      int16_t wire = -1;
      EXPECT_TRUE(IsNoValue(InterruptionRatio(method, 160e-9f, b, &wire))) << b;
      EXPECT_EQ(wire, 0);
      EXPECT_TRUE(IsNoValue(InterruptionRatio(method, b, 160e-9f, &wire))) << b;
      EXPECT_TRUE(IsNoValue(InterruptionRatio(method, b, b, &wire))) << b;
    }
  }
}

class InterruptionTest : public ScreenFixture {
 protected:
  // Sets up the record the way the start screen does, without drawing, so the run can be called on
  // its own.
  void StartRecord(int16_t method) {
    SetMeasMode(MM_INTERRUPTION);
    ClearResults();
    MrSetShort(MR_VARIANT, method);
  }
};

TEST_F(InterruptionTest, RunStoresTheCapacitancesAndTheirEvaluation) {
  const struct {
    int16_t method;
    float ratio;
  } cases[] = {{IM_OPEN_LOOP, 0.75f}, {IM_CLOSED_LOOP, 0.857142857f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    StartRecord(c.method);
    ASSERT_EQ(InterruptionRun(), 1);
    // The driver gives no values here, so the stored capacitances are the run's demonstration
    // constants.
    EXPECT_FLOAT_EQ(MrFloat(MR_C_AE), 160e-9f);
    EXPECT_FLOAT_EQ(MrFloat(MR_C_BE), 120e-9f);
    EXPECT_NEAR(MrFloat(MR_CRATIO), c.ratio, 5e-5f);
    EXPECT_EQ(MrShort(MR_FAULTY_WIRE), 1);
    // The run E_AB_LA has no driver values in this mode: its averages are 0, its counts kept.
    for (int32_t offset : {222, 226, 230, 238, 242, 246, 234}) EXPECT_EQ(MrFloat(offset), 0);
    EXPECT_EQ(MrShort(kEarthCapacitanceRunArea.earth.used), 2);
    EXPECT_EQ(MrShort(kEarthCapacitanceRunArea.earth.overCount), 0);
    EXPECT_EQ(driver.command, MC_SABE);
    EXPECT_EQ(runner.countdown.total, 32u);
    EXPECT_TRUE(OnScreen("TIME LEFT:"));
  }
}

// The footer turns the stored ratio into metres: with 1000 m entered, the break of the OPEN LOOP
// result lies 750 m out and 250 m before the far end.
TEST_F(InterruptionTest, OpenLoopResultWithALengthGivesTheDistances) {
  StartRecord(IM_OPEN_LOOP);
  ASSERT_EQ(InterruptionRun(), 1);
  MrSetFloat(MR_LENGTH, 1000.0f);
  ClearScreen();
  PutCableFooter(FOOTER_INTERRUPTION, 1);
  // 0.75 times 1000 m gives 750 m, and 1000 minus 750 gives 250 m.
  EXPECT_NE(RowAt(192).find("750"), std::string::npos) << RowAt(192);
  EXPECT_NE(RowAt(204).find("250"), std::string::npos) << RowAt(204);
}

TEST_F(InterruptionTest, EscAndStartStopAbortTheRun) {
  for (KeyIndex key : {KiEsc, KiStartStop}) {
    StartRecord(IM_OPEN_LOOP);
    // Queued before the run starts, so the run's first key check sees it and aborts before any
    // result is written.
    EnqueueKey(key);
    EXPECT_EQ(InterruptionRun(), key == KiEsc ? kRunEsc : kRunStartStop);
    EXPECT_TRUE(IsNoValue(MrFloat(MR_CRATIO)));
    EXPECT_TRUE(IsNoValue(MrFloat(MR_C_AE)));
  }
}

// Order of events: it starts at CLOSED, F2 switches to OPEN, and F3 changes only the input mode.
// Help then shows its page, which also switches the method. Esc leaves help, and the second Esc
// leaves the screen.
TEST_F(InterruptionTest, StartScreenBeginsClosedAndSwitchesWithMethodAndHelp) {
  MrSetShort(MR_INPUT_MODE, kInputNoiseProtected);
  At(300, [&] {
    EXPECT_EQ(CurrentMeasMode(), MM_INTERRUPTION);
    EXPECT_EQ(MrShort(MR_VARIANT), IM_CLOSED_LOOP);
    EXPECT_TRUE(OnScreen("INTERRUPTION MEASUREMENT"));
    EXPECT_TRUE(OnScreen("METHOD"));
    EXPECT_TRUE(OnScreen("MODE"));
    ++checked;
  });
  PressAt(400, KiF2);
  At(700, [&] {
    EXPECT_EQ(MrShort(MR_VARIANT), IM_OPEN_LOOP);
    ++checked;
  });
  PressAt(800, KiF3);
  At(1100, [&] {
    EXPECT_EQ(MrShort(MR_VARIANT), IM_OPEN_LOOP);
    EXPECT_EQ(MrShort(MR_INPUT_MODE), kInputHighSensitivity);
    ++checked;
  });
  PressAt(1200, KiHelp);
  At(1500, [&] {
    EXPECT_TRUE(OnScreen("Finds where ONE wire of a pair is broken."));  // the help page
    ++checked;
  });
  PressAt(1600, KiEsc);
  At(1900, [&] {
    // Back from help, the method has flipped again, because the help key itself toggles the
    // method.
    EXPECT_EQ(MrShort(MR_VARIANT), IM_CLOSED_LOOP);
    EXPECT_TRUE(OnScreen("METHOD"));
    ++checked;
  });
  PressAt(2000, KiEsc);
  RunScreen(InterruptionMeasurement, 3000);
  EXPECT_EQ(checked, 5);
  // Entered again, the screen begins with CLOSED LOOP whatever was chosen last.
  checked = 0;
  // The first visit chooses OPEN and leaves. The second visit, checked at 300 ms, must start at
  // CLOSED again.
  PressAt(300, KiF2);
  PressAt(600, KiEsc);
  RunScreen(InterruptionMeasurement, 1000);
  At(300, [&] {
    EXPECT_EQ(MrShort(MR_VARIANT), IM_CLOSED_LOOP);
    ++checked;
  });
  PressAt(400, KiEsc);
  RunScreen(InterruptionMeasurement, 1000);
  EXPECT_EQ(checked, 1);
}

}  // namespace
