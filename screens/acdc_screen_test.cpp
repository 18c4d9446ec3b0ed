/*
 * Checks the AC-DC screen: VoltageLevel on its boundaries, the caution box down to its pixels, and
 * SurveyVoltageLevel against the record. Further tests drive the whole screen with timed key
 * presses and At callbacks, which look at the display, the driver and the result record while the
 * screen runs. Each callback counts itself in checked, so a look that never ran fails the final
 * count. The readings the screen shows are -1, -2 and -3 V DC and 0.5, 0.6 and 0.7 V AC for a-b,
 * a-E and b-E.
 */
#include "screens/acdc_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/lcd.h"
#include "host/screen_text.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "screens/live_scale.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/screen_reading.h"
#include "ui/screen_frame.h"

namespace {

// {0, 350} is 1, because the AC is not above 350 and 1.41 × 350 = 493.5 stays under 500. {100,
// 290} is 2, because 100 + 408.9 = 508.9. A DC of 2 × NoValue also counts as 0 V.
TEST(VoltageLevelTest, GradesTheDangerOfAPair) {
  struct Case {
    float dc, ac;
    int32_t level;
  } cases[] = {
      {-1.0f, 0.5f, 0},   {100, 70, 0},         {-120, 0, 1},      {0, 70.5f, 1},
      {300, 150, 2},      {200, 218, 2},        {218, 200, 1},     {219, 200, 2},
      {-219, 200, 2},     {0, 360, 3},          {500.5f, 0, 3},    {-600, 0, 3},
      {0, 350, 1},        {100, 290, 2},        {NoValue, 360, 3}, {NoValue, NoValue, 0},
      {-120, NoValue, 1}, {2 * NoValue, 10, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VoltageLevel(c.dc, c.ac), c.level) << c.dc << " V DC, " << c.ac << " V AC";
  }
}

class AcDcTest : public ScreenFixture {};

TEST(VoltageCautionTest, BoxAndLinesByLevel) {
  ResetAllState();
  struct Case {
    int32_t level;
    const char *first, *second;
  } cases[] = {
      {1, "CAUTION:", "DC>100V or AC>70V"},
      {2, "CAUTION:", "(DC+AC) PEAK VOLTAGE >500V"},
      {3, "CAUTION: risk of electric shock", "DC>500V or AC>350V"},
  };
  for (const Case& c : cases) {
    ClearScreen();
    ShowVoltageCaution(90, 174, c.level);
    EXPECT_TRUE(OnScreen(c.first)) << c.level;
    EXPECT_TRUE(OnScreen(c.second)) << c.level;
    // (90, 172) is the box's top-left corner at y - 2; (309, 198) is its bottom-right corner, 90 +
    // 220 - 1 and 172 + 27 - 1.
    EXPECT_EQ(LcdRow(172)[90], 0) << "framed in black";
    EXPECT_EQ(LcdRow(198)[309], 0);
    // Level 0 clears the box, frame and lines.
    ShowVoltageCaution(90, 174, 0);
    EXPECT_FALSE(OnScreen("CAUTION"));
    // 15 is the background that the clearing leaves.
    EXPECT_EQ(LcdRow(172)[90], 15);
    EXPECT_EQ(LcdRow(198)[309], 15);
  }
}

// The survey names the most dangerous pair, whatever the others show.
TEST(SurveyLevelTest, TheHighestLevelOfThePairs) {
  ResetAllState();
  SetMeasMode(MM_ACDC);
  ClearResults();
  EXPECT_EQ(SurveyVoltageLevel(), 0);
  MrSetFloat(MR_VDC_AB, 600);   // 3
  MrSetFloat(MR_VDC_AE, -120);  // 1
  EXPECT_EQ(SurveyVoltageLevel(), 3);
  MrSetFloat(MR_VDC_AB, 1);
  MrSetFloat(MR_VAC_BE, 200);
  MrSetFloat(MR_VDC_BE, 300);  // 2
  EXPECT_EQ(SurveyVoltageLevel(), 2);
}

// Pair switching by the soft keys: F2 a-b <-> a-E, F3 to b-E (or to a-E from b-E), F4 the
// survey and from there b-E.
TEST_F(AcDcTest, SoftKeysSwitchThePairs) {
  struct Step {
    int key;
    MeasCommand command;
    const char* caption;
  } steps[] = {
      {KiF2, MC_VAE, "VOLTAGE BETWEEN A AND E"}, {KiF2, MC_VAB, "VOLTAGE BETWEEN A AND B"},
      {KiF3, MC_VBE, "VOLTAGE BETWEEN B AND E"}, {KiF3, MC_VAE, "VOLTAGE BETWEEN A AND E"},
      {KiF3, MC_VBE, "VOLTAGE BETWEEN B AND E"}, {KiF2, MC_VAB, "VOLTAGE BETWEEN A AND B"},
  };
  At(400, [&] {
    EXPECT_EQ(CurrentMeasMode(), MM_ACDC);
    EXPECT_EQ(driver.command, MC_VAB);
    EXPECT_TRUE(OnScreen("VOLTAGE MEASUREMENTS"));
    EXPECT_TRUE(OnScreen("VOLTAGE BETWEEN A AND B"));
    EXPECT_TRUE(OnScreen("-1.0V"));
    EXPECT_FLOAT_EQ(MrFloat(MR_VAC_AB), 0.5f);
    EXPECT_TRUE(OnScreen("MEASURING IN PROGRESS"));
    EXPECT_FALSE(OnScreen("CAUTION")) << "the demonstration voltages are safe";
    ++checked;
  });
  uint64_t t = 500;
  // Traced from a-b: F2 goes to a-E and F2 back, F3 to b-E, F3 from b-E to a-E, F3 to b-E again,
  // and F2 from b-E to a-b.
  for (const Step& s : steps) {
    PressAt(t, s.key);
    At(t + 400, [&] {
      EXPECT_EQ(driver.command, s.command) << s.caption;
      EXPECT_TRUE(OnScreen(s.caption));
      ++checked;
    });
    t += 500;
  }
  PressAt(t, KiEsc);
  RunScreen(AcDcMeasurementScreen, t + 1000);
  // Seven looks: the one at 400 ms and one after each step.
  EXPECT_EQ(checked, 7);
}

TEST_F(AcDcTest, SurveyOfAllPairsAndBackToBE) {
  PressAt(400, KiF4);
  At(2000, [&] {
    EXPECT_FLOAT_EQ(MrFloat(MR_VDC_AB), -1.0f);
    EXPECT_FLOAT_EQ(MrFloat(MR_VDC_AE), -2.0f);
    EXPECT_FLOAT_EQ(MrFloat(MR_VDC_BE), -3.0f);
    EXPECT_FLOAT_EQ(MrFloat(MR_VAC_AB), 0.5f);
    EXPECT_FLOAT_EQ(MrFloat(MR_VAC_AE), 0.6f);
    EXPECT_FLOAT_EQ(MrFloat(MR_VAC_BE), 0.7f);
    // AC below 1 V is shown as "< 1.0V".
    for (const char* v : {"-1.0V", "-2.0V", "-3.0V", "1.0V", "SAVE", "DC", "AC"})
      EXPECT_TRUE(OnScreen(v)) << v;
    EXPECT_FALSE(OnScreen("CAUTION"));
    EXPECT_TRUE(OnScreen("START THE MEASUREMENT WITH START/STOP"));
    ++checked;
  });
  // A second F4 ends the survey as a pair key; from the survey it selects b-E.
  PressAt(2100, KiF4);
  At(2600, [&] {
    EXPECT_EQ(driver.command, MC_VBE);
    EXPECT_TRUE(OnScreen("VOLTAGE BETWEEN B AND E"));
    EXPECT_TRUE(OnScreen("-3.0V"));
    EXPECT_TRUE(OnScreen("SCALE"));
    ++checked;
  });
  PressAt(2700, KiEsc);
  RunScreen(AcDcMeasurementScreen, 4000);
  EXPECT_EQ(checked, 2);
}

// F1 toggles the wide scales while one pair is measured; START/STOP freezes and restarts.
TEST_F(AcDcTest, ScaleAndStartStop) {
  // F1 is pressed twice, so the scale setting must end up back at this value.
  const bool wide = liveScale.wideScale;
  PressAt(400, KiF1);
  At(800, [&] {
    EXPECT_NE(liveScale.wideScale, wide);
    EXPECT_TRUE(OnScreen("-1.0V"));
    ++checked;
  });
  PressAt(900, KiStartStop);
  uint32_t frozen = 0;
  At(1200, [&] {
    EXPECT_TRUE(OnScreen("START THE MEASUREMENT WITH START/STOP"));
    // The summed driver counters; the look at 1800 ms expects the same sum while the screen is
    // stopped.
    frozen = driver.readings + driver.startTick;
    ++checked;
  });
  At(1800, [&] {
    EXPECT_EQ(driver.readings + driver.startTick, frozen) << "no live reading while stopped";
    ++checked;
  });
  PressAt(1900, KiStartStop);
  At(2300, [&] {
    EXPECT_TRUE(OnScreen("MEASURING IN PROGRESS"));
    EXPECT_NE(driver.readings + driver.startTick, frozen);
    ++checked;
  });
  PressAt(2400, KiF1);
  PressAt(2700, KiEsc);
  RunScreen(AcDcMeasurementScreen, 4000);
  EXPECT_EQ(checked, 4);
  EXPECT_EQ(liveScale.wideScale, wide);
}

// Stopped, a pair key changes the pair but measures nothing: the new pair shows no number and
// no pointer until START/STOP measures it.
TEST_F(AcDcTest, StoppedPairKeyShowsNothingOfTheOldPair) {
  // The pointer bands under the DC (y 60) and AC (y 125) scales.
  auto pointerInk = [] {
    // Counts the pixels that are not background in eight rows under each scale, from x 26 to 293.
    int ink = 0;
    for (int y : {61, 126})
      for (int row = y; row < y + 8; ++row)
        for (int x = 26; x < 294; ++x) ink += LcdRow(row)[x] != 15;
    return ink;
  };
  // The screen starts out running, so this first START/STOP stops it.
  PressAt(400, KiStartStop);
  At(800, [&] {
    EXPECT_TRUE(OnScreen("-1.0V"));
    EXPECT_GT(pointerInk(), 0);
    ++checked;
  });
  PressAt(900, KiF2);
  At(1300, [&] {
    EXPECT_TRUE(OnScreen("VOLTAGE BETWEEN A AND E"));
    EXPECT_FALSE(OnScreen("-1.0V"));
    EXPECT_FALSE(OnScreen("-2.0V"));
    EXPECT_EQ(pointerInk(), 0);
    EXPECT_TRUE(OnScreen("START THE MEASUREMENT WITH START/STOP"));
    ++checked;
  });
  PressAt(1400, KiStartStop);
  At(1800, [&] {
    EXPECT_TRUE(OnScreen("-2.0V"));
    EXPECT_GT(pointerInk(), 0);
    ++checked;
  });
  // Back to a-b, stopped: its last reading is still in the record and shows again.
  PressAt(1900, KiStartStop);
  // F2 from a-E goes back to a-b, again while stopped.
  PressAt(2200, KiF2);
  At(2600, [&] {
    EXPECT_TRUE(OnScreen("VOLTAGE BETWEEN A AND B"));
    EXPECT_TRUE(OnScreen("-1.0V"));
    EXPECT_FALSE(OnScreen("-2.0V"));
    ++checked;
  });
  PressAt(2700, KiEsc);
  RunScreen(AcDcMeasurementScreen, 4000);
  EXPECT_EQ(checked, 4);
}

// F3 while the survey runs cuts it short: the pairs not reached stay empty.
TEST_F(AcDcTest, F3CutsTheSurveyShort) {
  // Both presses come in one callback, so F3 is already queued when the survey starts, and the
  // survey has cleared the record before it measures.
  At(400, [] {
    KeyButtonEvent(KiF4, 1);
    KeyButtonEvent(KiF3, 1);
  });
  At(900, [&] {
    EXPECT_TRUE(IsNoValue(MrFloat(MR_VDC_AB)));
    EXPECT_TRUE(IsNoValue(MrFloat(MR_VDC_BE)));
    EXPECT_TRUE(OnScreen("SAVE"));
    ++checked;
  });
  PressAt(1000, KiEsc);
  RunScreen(AcDcMeasurementScreen, 2000);
  EXPECT_EQ(checked, 1);
}

}  // namespace
