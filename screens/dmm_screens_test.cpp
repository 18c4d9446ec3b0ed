/*
 * Checks the multimeter screens and the self calibration on the headless platform, with key
 * presses and checks scheduled at fixture times. Each screen runs until ESC or the power key, and
 * each check increments checked, so the final count shows that all of them fired. The screens show
 * fixed demonstration values, and the tests look for those exact texts. They also check the
 * driver's command, the input mode, the pace of readings and which parts are drawn again.
 */
#include "screens/dmm_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "cables/cable_library.h"
#include "host/lcd.h"
#include "host/screen_text.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/working_data.h"
#include "screens/live_scale.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/screen_reading.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/screen_frame.h"

namespace {

constexpr KeyIndex kNine = KiRight;  // the 9 key in numeric mode

class DmmScreensTest : public ScreenFixture {
 protected:
  // Working data is loaded and handed to the cable library before each screen, because the loop
  // screen reads its limit and tone from the working data.
  void SetUp() override {
    ScreenFixture::SetUp();
    CableLibraryStartUp(LoadWorkingData());
    ClearScreen();
  }
};

TEST_F(DmmScreensTest, VoltageScreenFreezesOnStartStopAndSwitchesScales) {
  uint32_t frozenAt = 0;
  At(500, [&] {
    EXPECT_EQ(CurrentMeasMode(), MM_DMM);
    EXPECT_EQ(driver.command, MC_VABF);
    EXPECT_TRUE(OnScreen("AC-DC VOLTAGE BETWEEN A AND B"));
    EXPECT_TRUE(OnScreen("-50.0V"));
    EXPECT_TRUE(OnScreen("15.0V"));
    EXPECT_TRUE(OnScreen("MEASURING IN PROGRESS"));
    EXPECT_TRUE(OnScreen("SCALE"));
    ++checked;
  });
  PressAt(600, KiStartStop);
  At(800, [&] {
    EXPECT_TRUE(OnScreen("START THE MEASUREMENT WITH START/STOP"));
    EXPECT_FALSE(OnScreen("MEASURING IN PROGRESS"));
    // The reading count plus the start tick acts as one marker of driver activity. It must stay
    // put while the screen is stopped and move once START/STOP runs the driver again.
    frozenAt = driver.readings + driver.startTick;
    ++checked;
  });
  PressAt(1500, KiF1);  // ignored while stopped
  At(1800, [&] {
    EXPECT_EQ(driver.readings + driver.startTick, frozenAt) << "no live reading while stopped";
    EXPECT_TRUE(OnScreen("START THE MEASUREMENT WITH START/STOP"));
    ++checked;
  });
  PressAt(1900, KiStartStop);
  At(2300, [&] {
    EXPECT_TRUE(OnScreen("MEASURING IN PROGRESS"));
    EXPECT_NE(driver.readings + driver.startTick, frozenAt);
    EXPECT_FALSE(liveScale.wideScale);
    // The narrow scale shows a 100 mark and no 500. After F2 the wide scale shows 500, and the
    // reading is still drawn.
    EXPECT_TRUE(OnScreen("100"));
    EXPECT_FALSE(OnScreen("500"));
    ++checked;
  });
  PressAt(2400, KiF2);
  At(2900, [&] {
    EXPECT_TRUE(liveScale.wideScale);
    EXPECT_TRUE(OnScreen("500"));
    EXPECT_TRUE(OnScreen("-50.0V"));
    ++checked;
  });
  PressAt(3000, KiEsc);
  RunScreen(DmmVoltageScreen, 5000);
  EXPECT_EQ(checked, 5);
  EXPECT_TRUE(liveScale.wideScale) << "the wide scales stay chosen between visits";
}

TEST_F(DmmScreensTest, LoopResistanceShowsTheMeanOfTwelveReadings) {
  uint32_t startReadings = 0;
  At(1, [&] { startReadings = driver.readings; });
  // One shown value takes twelve readings, so at 300 fewer than twelve have been read and no value
  // is drawn yet. 1000Ω and OFF are the limit and the tone read from the working data.
  At(300, [&] {
    EXPECT_LT(driver.readings - startReadings, 12u);
    EXPECT_FALSE(OnScreen("160 Ω")) << "no value before the twelfth reading";
    EXPECT_EQ(ParamGet(PAR_INPUT_MODE), TX_NOISE_PROTECTED);
    EXPECT_TRUE(OnScreen("1000Ω"));
    EXPECT_TRUE(OnScreen("OFF"));
    EXPECT_TRUE(OnScreen("MEASURING IN PROGRESS"));
    ++checked;
  });
  At(1000, [&] {
    EXPECT_GE(driver.readings - startReadings, 12u);
    EXPECT_TRUE(OnScreen("160 Ω"));
    ++checked;
  });
  PressAt(1100, KiF1);
  At(1300, [&] {
    EXPECT_EQ(WorkingLong(WD_TONE), 1u);
    EXPECT_TRUE(OnScreen("ON"));
    ++checked;
  });
  PressAt(1400, KiStartStop);
  At(1600, [&] {
    EXPECT_TRUE(OnScreen("START THE MEASUREMENT WITH START/STOP"));
    ++checked;
  });
  PressAt(1700, KiHelp);
  PressAt(1900, KiEsc);  // leaves the help page
  At(2100, [&] {
    EXPECT_TRUE(OnScreen("LOOP RESISTANCE BETWEEN A AND B"));
    ++checked;
  });
  PressAt(2200, KiEsc);
  RunScreen(DmmLoopResistanceScreen, 3000);
  EXPECT_EQ(checked, 5);
}

TEST_F(DmmScreensTest, LoopLimitEditorKeepsTheRangeAndTheOldValueOnEmptyEntry) {
  struct Step {
    std::vector<KeyIndex> keys;
    float limit;
    const char* shown;
  } steps[] = {
      {{kNine, kNine, kNine, kNine, KiEnter}, 9999, "9999Ω"},
      {{KiEnter}, 9999, "9999Ω"},      // ENTER without digits keeps the limit
      {{KiF1, KiEnter}, 10, "  10Ω"},  // 1 is below the range
      {{kNine, KiEsc}, 10, "  10Ω"},   // ESC keeps it as well
  };
  // Each step opens the editor with F2, types its keys 300 ticks apart and checks 500 ticks later.
  // The limit prints with %4.0f, so 10 shows as "  10Ω".
  uint64_t t = 200;
  for (const Step& step : steps) {
    PressAt(t, KiF2);
    for (KeyIndex k : step.keys) PressAt(t += 300, k);
    At(t += 500, [&step, this] {
      EXPECT_EQ(WorkingFloat(WD_LOOP_LIMIT), step.limit);
      EXPECT_TRUE(OnScreen(step.shown)) << step.shown;
      ++checked;
    });
    t += 100;
  }
  PressAt(t, KiPower);  // the power key leaves as ESC does
  RunScreen(DmmLoopResistanceScreen, t + 1000);
  EXPECT_EQ(checked, 4);
}

TEST_F(DmmScreensTest, InsulationShowsItsValueOnTheLogScale) {
  At(500, [&] {
    EXPECT_EQ(ParamGet(PAR_INPUT_MODE), TX_HIGH_SENSITIVITY);
    EXPECT_EQ(driver.command, MC_B_A_R | MC_INSULATION_VOLTAGE);
    EXPECT_TRUE(OnScreen("123MΩ"));
    ++checked;
  });
  PressAt(600, KiStartStop);
  At(800, [&] {
    EXPECT_TRUE(OnScreen("START THE MEASUREMENT WITH START/STOP"));
    ++checked;
  });
  PressAt(900, KiEsc);
  RunScreen(DmmInsulationScreen, 2000);
  EXPECT_EQ(checked, 2);
}

TEST_F(DmmScreensTest, CapacitanceShowsItsValueAndStops) {
  At(500, [&] {
    EXPECT_EQ(ParamGet(PAR_INPUT_MODE), TX_NOISE_PROTECTED);
    EXPECT_EQ(driver.command, MC_B_A_LA);
    EXPECT_TRUE(OnScreen("123nF"));
    EXPECT_TRUE(OnScreen("CAPACITANCE BETWEEN A AND B"));
    ++checked;
  });
  PressAt(600, KiStartStop);
  At(800, [&] {
    EXPECT_TRUE(OnScreen("START THE MEASUREMENT WITH START/STOP"));
    ++checked;
  });
  PressAt(900, KiStartStop);
  At(1200, [&] {
    EXPECT_TRUE(OnScreen("MEASURING IN PROGRESS"));
    ++checked;
  });
  PressAt(1300, KiEsc);
  RunScreen(DmmCapacitanceScreen, 2000);
  EXPECT_EQ(checked, 3);
}

// A reading the same as the one shown is not drawn again while nothing was drawn over it: the
// display is repainted only for the status line's seconds. Something drawn over the value between
// two readings is drawn over again by the next one.
struct DmmRedrawCase {
  int (*screen)(int16_t);
  const char* value;  // the reading as the screen shows it
  // ctest names the case by its reading, not by the bytes of its pointers.
  friend void PrintTo(const DmmRedrawCase& c, std::ostream* out) { *out << c.value; }
};
class DmmRedrawTest : public DmmScreensTest, public ::testing::WithParamInterface<DmmRedrawCase> {};

TEST_P(DmmRedrawTest, TheSameReadingIsDrawnAgainOnlyOverWhatCoveredIt) {
  // At 1000 the value's pixel box and the repaint count are saved. By 3000 only the status line's
  // two seconds may have repainted, so the unchanged reading was not drawn again. The fill then
  // covers the value as other drawing would, and at 4000 the box must hold the saved pixels again.
  VisibleText value{};
  std::vector<LcdPixel> shown;
  uint64_t repaints = 0;
  const auto box = [&] {
    std::vector<LcdPixel> pixels;
    // Rows y up to y+height−1 are read, each taking width pixels from x, and joined in order.
    for (int y = value.y; y < value.y + value.height; ++y)
      pixels.insert(pixels.end(), LcdRow(y) + value.x, LcdRow(y) + value.x + value.width);
    return pixels;
  };
  At(1000, [&] {
    // The last visible text containing the reading sets the box; a width of 0 means the reading
    // was not found.
    for (const VisibleText& t : VisibleTexts())
      if (t.text.find(GetParam().value) != std::string::npos) value = t;
    ASSERT_GT(value.width, 0) << GetParam().value;
    shown = box();
    repaints = platform.repaints;
  });
  At(3000, [&] {
    EXPECT_LE(platform.repaints - repaints, 2u) << "two seconds, two status lines";
    HostFillBox(value.x, value.y, value.x + value.width - 1, value.y + value.height - 1, 3, 0);
  });
  At(4000, [&] {
    EXPECT_TRUE(box() == shown) << GetParam().value;
    ++checked;
  });
  PressAt(4100, KiEsc);
  RunScreen(GetParam().screen, 5000);
  EXPECT_EQ(checked, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDmmScreen, DmmRedrawTest,
                         ::testing::Values(DmmRedrawCase{DmmVoltageScreen, "-50.0V"},
                                           DmmRedrawCase{DmmLoopResistanceScreen, "160"},
                                           DmmRedrawCase{DmmInsulationScreen, "123M"},
                                           DmmRedrawCase{DmmCapacitanceScreen, "123nF"}));

TEST_F(DmmScreensTest, SelfCalibrationEndsAfterTwoSeconds) {
  At(1000, [&] {
    EXPECT_TRUE(OnScreen("CALIBRATION"));
    EXPECT_TRUE(OnScreen("MEASURING IN PROGRESS, PLEASE WAIT"));
    ++checked;
  });
  // The check at 1000 runs during the screen's two-second sleep. The clock advancing by exactly
  // 2000 shows that this sleep is the screen's only wait.
  const uint64_t start = platform.Now();
  EXPECT_EQ(SelfCalibrationScreen(0), 0);
  EXPECT_EQ(platform.Now() - start, 2000u);
  EXPECT_EQ(checked, 1);
}

}  // namespace
