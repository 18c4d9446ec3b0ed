#include "screens/fault_location.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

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
#include "ui/draw.h"
#include "ui/screen_frame.h"

namespace {

class FaultLocationTest : public ScreenFixture {
 protected:
  // A record as the start screen leaves it.
  void StartRecord(int16_t mode) {
    SetMeasMode(mode);
    ClearResults();
    if (mode == MM_KUEPFMUELLER) MrSetFloat(kKuepfmuellerRunArea.stepMarker, 0);
  }
  // Runs work once the text is on the screen (looked for every 50 ms, for at most a minute).
  void WhenOnScreen(const std::string& text, std::function<void()> work, int tries = 1200) {
    At(50, [this, text, work, tries] {
      if (OnScreen(text)) {
        work();
      } else if (tries > 0) {
        WhenOnScreen(text, work, tries - 1);
      }
    });
  }
};

// What a finished run leaves in the run area: the averaged driver values of each step at its
// offsets (the steps the driver has no values for average to 0) and the counts of each run.
struct RunAreaFloat {
  int32_t offset;
  float value;
};
struct RunCase {
  int16_t mode;
  std::vector<RunAreaFloat> floats;
  std::vector<int32_t> usedAt;  // each holds 2 readings, its overCount (next word) 0
  uint32_t lastCountdown;
};

const RunCase kRunCases[] = {
    {MM_MURRAY,
     {{238, -1.24274e-5f},
      {242, -2.3468e-9f},
      {226, 0.0884898f},
      {230, 3.71391e-4f},
      {266, -58.5284f},
      {270, 5.2689e-6f},
      {274, 4.5472e-7f},
      {250, 69.5446f},
      {254, 1.23788e-4f},
      {258, 1.07844e-5f},
      {210, 0},
      {214, 0},
      {198, 0},
      {202, 0}},
     {246, 234, 278, 262, 218, 206},
     127},
    {MM_THREE_POINT,
     {{238, -1.24274e-5f},
      {226, 0.0884898f},
      {266, -58.5284f},
      {250, 69.5446f},
      {302, 0},
      {306, 0},
      {310, 0},
      {282, 0},
      {286, 0},
      {290, 0},
      {210, 0},
      {198, 0}},
     {246, 234, 278, 262, 218, 206},
     187},
    // The first phase runs while the step marker is 0, the second after it became 20000: the
    // same bridge commands answer differently.
    {MM_KUEPFMUELLER,
     {{234, -6.94973e-5f},
      {238, 6.39221e-10f},
      {222, 21.1757f},
      {226, 2.11473e-4f},
      {246, 20000.0f},
      {266, -2.6869f},
      {270, 1.35384e-4f},
      {274, -1.350661e-4f},
      {250, 2.4757f},
      {254, 2.390211e-4f},
      {258, 1.24437e-4f},
      {210, 0},
      {198, 0},
      {298, -1.24274e-5f},
      {302, -2.3468e-9f},
      {286, 0.0884898f},
      {290, 3.71391e-4f},
      {326, -2.6869f},
      {330, 1.35384e-4f},
      {334, -1.350661e-4f},
      {310, 2.4757f},
      {314, 2.390211e-4f},
      {318, 1.24437e-4f}},
     {242, 230, 278, 262, 218, 206, 306, 294, 338, 322},
     110},
};

TEST_F(FaultLocationTest, RunStepsFillTheRunAreaOfEachMethod) {
  for (const RunCase& c : kRunCases) {
    SCOPED_TRACE(c.mode);
    StartRecord(c.mode);
    // Between its phases the Küpfmüller run waits at the far-end prompt.
    bool prompted = false;
    if (c.mode == MM_KUEPFMUELLER) {
      WhenOnScreen("CONTINUE WITH START/STOP", [&] {
        prompted = true;
        EXPECT_TRUE(OnScreen("JOIN THE FAR ENDINGS OF WIRES"));
        EXPECT_FALSE(OnScreen("OPEN THE FAR ENDINGS OF WIRES"));
        EXPECT_EQ(MrFloat(kKuepfmuellerRunArea.stepMarker), 20000.0f);
        EXPECT_TRUE(IsNoValue(MrFloat(kKuepfmuellerRunArea.joinedHx.avg[0])))
            << "the second phase has not run yet";
        EnqueueKey(KiStartStop);
      });
    }
    ASSERT_EQ(FaultLocationRunSteps(), 1);
    if (c.mode == MM_KUEPFMUELLER) {
      EXPECT_TRUE(prompted);
    }
    for (const RunAreaFloat& f : c.floats) EXPECT_EQ(MrFloat(f.offset), f.value) << f.offset;
    for (int32_t used : c.usedAt) {
      EXPECT_EQ(MrShort(used), 2) << used;
      EXPECT_EQ(MrShort(used + 2), 0) << used + 2;
    }
    // The line check ran first and left its fixed voltages; the last discharge stopped the line.
    EXPECT_EQ(MrFloat(MR_VDC_AE), 2.0f);
    EXPECT_EQ(MrFloat(MR_VAC_BE), 0.3f);
    EXPECT_EQ(driver.command, MC_SABE);
    EXPECT_EQ(runner.countdown.total, c.lastCountdown);
    EXPECT_EQ(runner.countdown.y, 180);
    EXPECT_TRUE(OnScreen("TIME LEFT:"));
    EXPECT_FALSE(OnScreen("START THE MEASUREMENT WITH START/STOP"));
    EXPECT_FALSE(OnScreen("CONTINUE WITH START/STOP"));
  }
}

TEST_F(FaultLocationTest, RunsEndWithTheDemonstrationResults) {
  const float murrayRx = 1.234f * 0.5f * 0.16f;
  const struct {
    int16_t mode;
    float lxl, rl, rx, ra, rb, faE, fbE;
  } cases[] = {
      {MM_MURRAY, 0.16f, 1.234f, murrayRx, 0.617f, 0.617f, 100000.0f, NoValue},
      {MM_THREE_POINT, 0.16f, 4.567f, 0.10848f, 0.678f, 3.889f, 100000.0f, NoValue},
      {MM_KUEPFMUELLER, 0.16f, 1.234f, 0.09872f, 0.617f, 0.617f, 99999.9f, 149999.9f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    StartRecord(c.mode);
    MrSetShort(MR_FAULTY_WIRE, 1);  // a stale flag: the results name wire a
    ClearResults();
    StoreFaultLocationResults();
    EXPECT_FLOAT_EQ(MrFloat(MR_LXL), c.lxl);
    EXPECT_FLOAT_EQ(MrFloat(MR_RL), c.rl);
    EXPECT_FLOAT_EQ(MrFloat(MR_RX), c.rx);
    EXPECT_FLOAT_EQ(MrFloat(MR_RA), c.ra);
    EXPECT_FLOAT_EQ(MrFloat(MR_RB), c.rb);
    EXPECT_FLOAT_EQ(MrFloat(MR_FAE), c.faE);
    EXPECT_EQ(IsNoValue(MrFloat(MR_FBE)), IsNoValue(c.fbE));
    if (!IsNoValue(c.fbE)) {
      EXPECT_FLOAT_EQ(MrFloat(MR_FBE), c.fbE);
    }
    EXPECT_EQ(MrShort(MR_FAULTY_WIRE), 0);
    EXPECT_TRUE(IsNoValue(MrFloat(MR_V_AE2)));
    EXPECT_TRUE(IsNoValue(MrFloat(MR_V_BE2)));
  }
}

// The footer turns the stored Lx/L into metres: 1000 m entered puts the Murray fault 160 m out
// and 840 m before the strap.
TEST_F(FaultLocationTest, MurrayResultWithALengthGivesTheDistances) {
  StartRecord(MM_MURRAY);
  StoreFaultLocationResults();
  MrSetFloat(MR_LENGTH, 1000.0f);
  ClearScreen();
  PutCableFooter(FOOTER_RESISTANCE, 1);
  EXPECT_NE(RowAt(204).find("160"), std::string::npos) << RowAt(204);
  EXPECT_NE(RowAt(216).find("840"), std::string::npos) << RowAt(216);
}

TEST_F(FaultLocationTest, EscAndStartStopAbortTheRunWithoutResults) {
  for (int16_t mode : {MM_MURRAY, MM_THREE_POINT, MM_KUEPFMUELLER}) {
    for (KeyIndex key : {KiEsc, KiStartStop}) {
      SCOPED_TRACE(testing::Message() << mode << " key " << key);
      StartRecord(mode);
      EnqueueKey(key);
      EXPECT_EQ(FaultLocationRunSteps(), key == KiEsc ? kRunEsc : kRunStartStop);
      EXPECT_TRUE(IsNoValue(MrFloat(MR_LXL)));
      EXPECT_EQ(driver.command, MC_SABE) << "an aborted run discharges the line";
    }
  }
}

TEST_F(FaultLocationTest, KuepfmuellerFarEndPromptLeavesOnEscAndAbortsOnASecondStart) {
  const struct {
    std::vector<KeyIndex> keys;  // pressed together at the prompt
    int32_t result;
  } cases[] = {
      {{KiF2, KiEsc}, kRunEsc},  // other keys wait on
      {{KiStartStop, KiStartStop}, kRunStartStop},
  };
  for (const auto& c : cases) {
    StartRecord(MM_KUEPFMUELLER);
    WhenOnScreen("CONTINUE WITH START/STOP", [&] {
      for (KeyIndex k : c.keys) EnqueueKey(k);
    });
    EXPECT_EQ(FaultLocationRunSteps(), c.result);
    EXPECT_TRUE(IsNoValue(MrFloat(kKuepfmuellerRunArea.joinedHx.avg[0])))
        << "no run of the second phase finished";
    EXPECT_TRUE(IsNoValue(MrFloat(MR_LXL)));
  }
}

// The variant the instrument box shows: "DC" or "AC" at its place in the box.
std::string BoxVariant() {
  for (const VisibleText& t : VisibleTexts()) {
    if (t.x == 70 && (t.text == "DC" || t.text.rfind("AC", 0) == 0) && t.text != "AC/DC")
      return t.text.substr(0, 2);
  }
  return "";
}

TEST_F(FaultLocationTest, StartScreensToggleTheVariantWithTheAcDcKeyAndHelp) {
  const struct {
    int (*screen)(int16_t);
    int16_t mode;
    const char* instructions;
  } cases[] = {
      {MurrayMethod, MM_MURRAY, "JOIN THE FAR ENDINGS OF WIRES"},
      {ThreePointMethod, MM_THREE_POINT, "JOIN THE FAR ENDINGS OF WIRES"},
      {KuepfmuellerMethod, MM_KUEPFMUELLER, "OPEN THE FAR ENDINGS OF WIRES"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    checked = 0;
    MrSetShort(MR_INPUT_MODE, kInputNoiseProtected);
    At(300, [&] {
      EXPECT_EQ(CurrentMeasMode(), c.mode);
      EXPECT_EQ(MrShort(MR_VARIANT), 0);
      EXPECT_EQ(BoxVariant(), "DC");
      EXPECT_TRUE(OnScreen(c.instructions));
      EXPECT_TRUE(OnScreen("START THE MEASUREMENT WITH START/STOP"));
      EXPECT_TRUE(OnScreen("AC/DC"));
      EXPECT_TRUE(OnScreen("MODE"));
      EXPECT_TRUE(OnScreen("Protected"));
      ++checked;
    });
    PressAt(400, KiF2);
    At(700, [&] {
      EXPECT_EQ(MrShort(MR_VARIANT), 1);
      EXPECT_EQ(BoxVariant(), "AC");
      ++checked;
    });
    PressAt(800, KiF3);  // MODE: the input mode changes, the variant stays
    At(1100, [&] {
      EXPECT_EQ(MrShort(MR_VARIANT), 1);
      EXPECT_EQ(BoxVariant(), "AC");
      EXPECT_TRUE(OnScreen("Sensitive"));
      ++checked;
    });
    PressAt(1200, KiHelp);
    At(1500, [&] {
      EXPECT_TRUE(OnScreen("FAULT LOCATION"));
      EXPECT_EQ(BoxVariant(), "");
      ++checked;
    });
    PressAt(1600, KiEsc);  // leaves the help page: the variant flips back
    At(1900, [&] {
      EXPECT_EQ(MrShort(MR_VARIANT), 0);
      EXPECT_EQ(BoxVariant(), "DC");
      ++checked;
    });
    PressAt(2000, KiEsc);
    RunScreen(c.screen, 3000);
    EXPECT_EQ(checked, 5);
  }
}

TEST_F(FaultLocationTest, StartStopDuringTheKuepfmuellerRunReturnsToTheStartScreen) {
  PressAt(300, KiF2);  // AC survives the return
  PressAt(600, KiStartStop);
  WhenOnScreen("CONTINUE WITH START/STOP", [&] {
    // The first START goes on to the second phase, the second one stops it.
    EnqueueKey(KiStartStop);
    EnqueueKey(KiStartStop);
    ++checked;
    WhenOnScreen("START THE MEASUREMENT WITH START/STOP", [&] {
      EXPECT_TRUE(OnScreen("OPEN THE FAR ENDINGS OF WIRES"));
      EXPECT_FALSE(OnScreen("TIME LEFT:"));
      EXPECT_EQ(MrFloat(kKuepfmuellerRunArea.stepMarker), 0.0f);
      EXPECT_TRUE(IsNoValue(MrFloat(kKuepfmuellerRunArea.joinedHx.avg[0])))
          << "the record is cleared for the next start";
      EXPECT_TRUE(IsNoValue(MrFloat(MR_RL)));
      EXPECT_EQ(BoxVariant(), "AC");
      ++checked;
      EnqueueKey(KiEsc);
    });
  });
  RunScreen(KuepfmuellerMethod, 60000);
  EXPECT_EQ(checked, 2);
  EXPECT_EQ(driver.command, MC_SABE);
}

TEST_F(FaultLocationTest, EscAtTheFarEndPromptLeavesTheMethod) {
  PressAt(300, KiStartStop);
  WhenOnScreen("CONTINUE WITH START/STOP", [&] {
    ++checked;
    EnqueueKey(KiEsc);
  });
  RunScreen(KuepfmuellerMethod, 60000);
  EXPECT_EQ(checked, 1);
}

TEST_F(FaultLocationTest, MurrayRunShowsItsPictureWithTheCountdown) {
  StartRecord(MM_MURRAY);
  ASSERT_EQ(FaultLocationRunSteps(), 1);
  EXPECT_TRUE(OnScreen("FAULT LOCATION MURRAY METHOD"));
  EXPECT_FALSE(OnScreen("JOIN THE FAR ENDINGS OF WIRES"));
  // The countdown started at 127 s and moved while the readings were taken.
  EXPECT_TRUE(std::regex_search(RowAt(181), std::regex("TIME LEFT: *1[0-2][0-9]s"))) << RowAt(181);
}

}  // namespace
