/*
 * Exercises the runner on the host fixture. Keys are queued before a call blocks on them. The
 * screen is read back through its visible texts and pixels. The result memory's trial save is
 * replaced by FakeTrialSave, which records the argument it was given and returns whatever answer
 * the test set.
 */
#include "measure/meas_runner.h"

#include <gtest/gtest.h>

#include <string>

#include "host/lcd.h"
#include "host/screen_text.h"
#include "measure/meas_result.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/host_fixture.h"
#include "tests/support/screen_reading.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/screen_frame.h"

namespace {

// Joins, with "|", every visible text whose vertical span covers row y.
std::string ScreenAt(int y) {
  std::string row;
  for (const VisibleText& t : VisibleTexts()) {
    if (t.y <= y && y < t.y + t.height) row += t.text + "|";
  }
  return row;
}

// The result memory's trial save as the tests answer it, noting how it was asked.
int32_t trialAnswer;
int32_t trialAsked;  // the argument of the last trial save; -1 while none was made
int32_t FakeTrialSave(int32_t automatic) {
  trialAsked = automatic;
  return trialAnswer;
}

class MeasRunnerTest : public HostFixture {
 protected:
  // Each test starts from a rebuilt parameter table and a blank screen. By default the trial save
  // reports room for the result.
  void SetUp() override {
    HostFixture::SetUp();
    ParamTableRebuild(0);
    ClearScreen();
    trialAnswer = 2;  // room for the result
    trialAsked = -1;
  }
};

TEST_F(MeasRunnerTest, ARunWithoutTableValuesAveragesZerosOverTwoReadings) {
  SetMeasMode(MM_LOOP);
  float avg[6];
  // The outputs are pre-set to 9 and -1, so the checks prove that the run overwrote them.
  for (float& a : avg) a = 9;
  float last6 = 9;
  int16_t used = -1, over = -1;
  RunOutputs out{{&avg[0], &avg[1], &avg[2], &avg[3], &avg[4], &avg[5]}, &last6, &used, &over};
  const uint32_t before = driver.readings;
  EXPECT_EQ(RunMeasurement(MC_VAB, out), 1);
  // The driver delivers four readings: two are dropped as settling and two are averaged.
  EXPECT_EQ(driver.readings - before, 4u);  // two settling, two averaged
  EXPECT_EQ(used, 2);
  EXPECT_EQ(over, 0);
  for (float a : avg) EXPECT_EQ(a, 0);
  EXPECT_EQ(last6, 0);
  // A run does not stop its command; the driver still holds MC_VAB.
  EXPECT_EQ(driver.command, MC_VAB);  // the caller stops it
}

TEST_F(MeasRunnerTest, ARunAveragesTheTableValues) {
  SetMeasMode(MM_KUEPFMUELLER);
  float a0 = 0, a1 = 0, a2 = 0;
  RunOutputs out{};
  out.avg[0] = &a0;
  out.avg[1] = &a1;
  out.avg[2] = &a2;
  EXPECT_EQ(RunMeasurement(MC_E_AB_LD, out), 1);
  // Exact float equality is expected because the averaged table values are fixed.
  EXPECT_EQ(a0, 2.4757f);
  EXPECT_EQ(a1, 2.390211e-4f);
  EXPECT_EQ(a2, 1.24437e-4f);
}

TEST_F(MeasRunnerTest, EscAndStartStopAbortARunAndDischargeExceptInInsulation) {
  struct Case {
    int16_t mode;
    KeyIndex key;
    int32_t result;
    MeasCommand commandAfter;
  };
  const Case cases[] = {
      {MM_LOOP, KiEsc, -23, MC_SABE},
      {MM_MURRAY, KiStartStop, -27, MC_SABE},
      {MM_INSULATION, KiEsc, -23, MC_E_AB_R},
      {MM_INSULATION, KiStartStop, -27, MC_E_AB_R},
  };
  for (const Case& c : cases) {
    SetMeasMode(c.mode);
    // F4 comes before the abort key. If it had ended the run, the abort key would stay queued and
    // KeyAvailable would fail.
    EnqueueKey(KiF4);  // other keys are consumed and ignored
    EnqueueKey(c.key);
    int16_t used = -1;
    RunOutputs out{};
    out.used = &used;
    EXPECT_EQ(RunMeasurement(MC_E_AB_R, out), c.result) << c.mode;
    // An aborted run leaves the outputs untouched.
    EXPECT_EQ(used, -1);
    // Where the mode discharges on abort, the driver ends on MC_SABE. In insulation it still holds
    // the run's command.
    EXPECT_EQ(driver.command, c.commandAfter) << c.mode;
    EXPECT_FALSE(KeyAvailable());
  }
}

TEST_F(MeasRunnerTest, CountdownShowsTheTotalThenMovesOnlyWithReadings) {
  StartCountdown(TX_TIME_LEFT, 28, 190, 187);
  UpdateCountdown();
  EXPECT_NE(ScreenAt(190).find("TIME LEFT: 28s"), std::string::npos) << ScreenAt(190);
  // Time passes with no run, so nothing calls UpdateCountdown and the total stays on screen.
  PumpUntil(platform.Now() + 5000);  // no readings: the display stays
  EXPECT_NE(ScreenAt(190).find("TIME LEFT: 28s"), std::string::npos) << ScreenAt(190);
  SetMeasMode(MM_LOOP);
  // The run calls UpdateCountdown on each polling step, and the elapsed seconds by then bring the
  // display to 23s.
  RunMeasurement(MC_VAB);
  EXPECT_NE(ScreenAt(190).find("TIME LEFT: 23s"), std::string::npos) << ScreenAt(190);

  // Switched off, it draws nothing more.
  StartCountdown(0, 0, 0, 0);
  EXPECT_EQ(runner.countdown.x, -1);
}

TEST_F(MeasRunnerTest, LineVoltagesEndWithTheirFixedValues) {
  SetMeasMode(MM_MURRAY);
  ClearResults();
  // The fixture connects no virtual line, so the fixed demonstration values replace what the runs
  // read.
  EXPECT_EQ(CheckLineVoltages(), 1);
  const struct {
    int32_t offset;
    float value;
  } fields[] = {{MR_VDC_AB, 1.0f}, {MR_VAC_AB, 0.1f}, {MR_VDC_AE, 2.0f},
                {MR_VAC_AE, 0.2f}, {MR_VDC_BE, 3.0f}, {MR_VAC_BE, 0.3f}};
  for (const auto& f : fields) EXPECT_EQ(MrFloat(f.offset), f.value) << f.offset;

  ClearResults();
  EnqueueKey(KiEsc);
  // ESC aborts the first run. The first voltage keeps the NoValue from ClearResults, and the fixed
  // values are never written.
  EXPECT_EQ(CheckLineVoltages(), -23);
  EXPECT_EQ(MrFloat(MR_VDC_AB), NoValue);
}

TEST_F(MeasRunnerTest, OverdrivenMarkGoesToTheCountdownRow) {
  StartCountdown(TX_TIME_LEFT, 4, 80, 130);
  // With the flag clear, nothing is drawn and the record's flags stay 0.
  ShowOverdriven();
  EXPECT_FALSE(OnScreen("OVERDRIVEN"));
  EXPECT_EQ(MrShort(MR_FLAGS), 0);
  runner.overdriven = 1;
  ShowOverdriven();
  // The mark sits on the countdown row that starts at 130, so a probe at 135 falls inside its
  // text.
  EXPECT_NE(ScreenAt(135).find("OVERDRIVEN"), std::string::npos);
  EXPECT_EQ(MrShort(MR_FLAGS) & MRF_OVERDRIVEN, MRF_OVERDRIVEN);
}

TEST_F(MeasRunnerTest, PreMeasurementKeysByMode) {
  struct Case {
    int16_t mode;
    KeyIndex key;
    KeyCode result;
  };
  const Case cases[] = {
      {MM_MURRAY, KiF2, KeyF2},
      {MM_INTERRUPTION, KiF2, KeyF2},
      {MM_INSULATION, KiF1, KeyF1},
      {MM_INSULATION, KiF3, KeyF3},
      {MM_C2W_GND, KiF1, KeyF1},
      {MM_LOOP, KiEsc, KeyEsc},
      {MM_RDIFF, KiStartStop, KeyStartStop},
  };
  for (const Case& c : cases) {
    SetMeasMode(c.mode);
    // The keys queued before the expected one must be dropped. F1 is skipped in the two modes that
    // use F1 themselves.
    EnqueueKey(KiF4);  // F4 does nothing while there is no far-end device
    if (c.mode != MM_C2W_GND && c.mode != MM_INSULATION) EnqueueKey(KiF1);
    EnqueueKey(c.key);
    EXPECT_EQ(PreMeasurementKeys(FakeTrialSave), c.result) << c.mode << " " << c.key;
    EXPECT_FALSE(KeyAvailable());
  }
}

TEST_F(MeasRunnerTest, ModeKeyTogglesTheInputModeAndStartCopiesIt) {
  SetMeasMode(MM_THREE_POINT);
  // Values 0, 4 and 2 become 4, 2 and 4: anything other than noise-protected becomes
  // noise-protected.
  for (int16_t before : {0, 4, 2}) {
    MrSetShort(MR_INPUT_MODE, before);
    EnqueueKey(KiF3);
    EXPECT_EQ(PreMeasurementKeys(FakeTrialSave), KeyF3);
    EXPECT_EQ(MrShort(MR_INPUT_MODE), before == 4 ? 2 : 4);
  }
  // The MODE and AC/DC labels show that this mode enables both soft keys.
  EXPECT_TRUE(OnScreen("MODE"));
  EXPECT_TRUE(OnScreen("AC/DC"));
  MrSetShort(MR_INPUT_MODE, 4);
  EnqueueKey(KiStartStop);
  EXPECT_EQ(PreMeasurementKeys(FakeTrialSave), KeyStartStop);
  // START copies the record's input mode into the parameter as the text of that mode.
  EXPECT_EQ(ParamGet(PAR_INPUT_MODE), TX_NOISE_PROTECTED);
  MrSetShort(MR_INPUT_MODE, 0);
  EnqueueKey(KiStartStop);
  EXPECT_EQ(PreMeasurementKeys(FakeTrialSave), KeyStartStop);
  EXPECT_EQ(ParamGet(PAR_INPUT_MODE), TX_HIGH_SENSITIVITY);
}

// START/STOP makes the automatic trial save before anything else: a refusal (a full memory
// answered NO) ends the wait as ESC does and leaves the stored input mode alone; room, or "start
// anyway", starts the test. No other key asks.
TEST_F(MeasRunnerTest, StartStopAsksTheTrialSaveFirst) {
  struct Case {
    int32_t answer;
    KeyCode result;
    int32_t inputMode;  // PAR_INPUT_MODE afterwards
  };
  const Case cases[] = {
      {0, KeyEsc, TX_HIGH_SENSITIVITY},
      {1, KeyStartStop, TX_NOISE_PROTECTED},
      {2, KeyStartStop, TX_NOISE_PROTECTED},
  };
  SetMeasMode(MM_LOOP);
  for (const Case& c : cases) {
    ParamSet(PAR_INPUT_MODE, TX_HIGH_SENSITIVITY);
    MrSetShort(MR_INPUT_MODE, kInputNoiseProtected);
    // An answer of 0 refuses the start. Answers 1 and 2 both start, and only then is the parameter
    // changed.
    trialAnswer = c.answer;
    trialAsked = -1;
    EnqueueKey(KiStartStop);
    EXPECT_EQ(PreMeasurementKeys(FakeTrialSave), c.result) << c.answer;
    EXPECT_EQ(trialAsked, 1) << c.answer;
    EXPECT_EQ(ParamGet(PAR_INPUT_MODE), c.inputMode) << c.answer;
  }
  trialAsked = -1;
  EnqueueKey(KiEsc);
  EXPECT_EQ(PreMeasurementKeys(FakeTrialSave), KeyEsc);
  // ESC never calls the trial save.
  EXPECT_EQ(trialAsked, -1);
}

TEST_F(MeasRunnerTest, CapacitanceVariantsHaveTheirHeadings) {
  SetMeasMode(MM_C2W_GND);
  // ClearResults sets variant 2 for this mode, as the result-record tests check.
  ClearResults();  // variant 2
  EnqueueKey(KiEsc);
  PreMeasurementKeys(FakeTrialSave);
  EXPECT_TRUE(OnScreen("2 POLE CAPACITANCES"));
  EXPECT_TRUE(OnScreen("SHORT."));
  ClearScreen();
  MrSetShort(MR_VARIANT, 1);
  EnqueueKey(KiEsc);
  PreMeasurementKeys(FakeTrialSave);
  EXPECT_TRUE(OnScreen("WITH SHORT CIRCUIT"));
  EXPECT_TRUE(OnScreen("2 POLE"));
}

TEST_F(MeasRunnerTest, HelpShowsThePageOfTheMode) {
  SetMeasMode(MM_MURRAY);
  EnqueueKey(KiHelp);
  // The callback runs while the help page waits for a key. It checks the page and then queues the
  // ESC that leaves it.
  At(1000, [] {
    EXPECT_TRUE(OnScreen("FAULT LOCATION, MURRAY METHOD"));
    EnqueueKey(KiEsc);
  });
  EXPECT_EQ(PreMeasurementKeys(FakeTrialSave), KeyHelp);
}

TEST_F(MeasRunnerTest, PromptColoursFollowTheText) {
  const struct {
    int32_t text;
    int32_t colour;  // colour value of the text
  } cases[] = {{TX_MEASURING_IN_PROGRESS, 3},
               {TX_MEASURING, 3},
               {TX_CONTINUE_WITH_START_STOP, 2},
               {TX_START_WITH_ENTER_PROMPT, 2},
               {TX_ERROR, 0}};
  for (const auto& c : cases) {
    ClearScreen();
    ShowPromptLine(195, c.text);
    // The ink of the row: every pixel that is not the white paper.
    bool inked = false;
    for (int y = 195; y < 205; ++y) {
      for (int x = 0; x < kLcdWidth; ++x) {
        int32_t p = HostGetPixel(x, y, 0);
        if (p == 15) continue;
        inked = true;
        EXPECT_EQ(p, TextColourMap[c.colour]) << c.text << " at " << x << "," << y;
        x = kLcdWidth;
        y = 205;
      }
    }
    EXPECT_TRUE(inked) << c.text;
    // TX_ERROR is not in the colour table, so it is drawn in colour 0, the normal foreground.
    EXPECT_EQ(drawState.foreground, 0);  // back to the normal colours
  }
}

}  // namespace
