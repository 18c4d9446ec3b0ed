// START/STOP on every cable-test and fault-location screen first tries the result memory: with no
// room left the screen asks "Start test anyway?", and NO leaves the screen without measuring.
#include <gtest/gtest.h>

#include "host/key_input.h"
#include "host/keys.h"
#include "measure/meas_driver.h"
#include "results/result_memory.h"
#include "screens/cable_tests.h"
#include "screens/fault_location.h"
#include "screens/insulation_screen.h"
#include "screens/interruption.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/screen_reading.h"

namespace {

class FullMemoryStartTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ResultsErase(0);
  }
  // One result that leaves less room than a result's first chunk.
  static void FillResultMemory() {
    ResultDirectory& d = resultMemory.directory;
    d.count = 1;
    d.start[1] = kResultAreaEnd - 100;
    ResultDirectoryWrite();
  }
};

struct StartingScreen {
  const char* name;
  int (*screen)(int16_t);
};
constexpr StartingScreen kScreens[] = {
    {"loop resistance", LoopResistanceTest},
    {"resistance difference", ResistanceDifferenceTest},
    {"insulation", InsulationResistanceTest},
    {"2 wire", TwoWireCapacitanceTest},
    {"2 wire & GND", TwoWireGndCapacitanceTest},
    {"capacitive balance", CapacitiveBalanceTest},
    {"Murray", MurrayMethod},
    {"three-point", ThreePointMethod},
    {"K\u00fcpfm\u00fcller", KuepfmuellerMethod},
    {"interruption", InterruptionMeasurement},
};

TEST_F(FullMemoryStartTest, StartAsksWhetherToStartAnywayAndNoLeaves) {
  for (const StartingScreen& s : kScreens) {
    SCOPED_TRACE(s.name);
    ClearScreen();
    FillResultMemory();
    bool asked = false;
    uint32_t readingsBefore = 0;
    At(400, [&readingsBefore] { readingsBefore = driver.readings; });
    PressAt(500, KiStartStop);
    At(1500, [&asked] {
      asked = OnScreen("Start test anyway?");
      KeyButtonEvent(KiF4, 1);  // NO
    });
    RunScreen(s.screen, 4000, 3);
    EXPECT_TRUE(asked);
    EXPECT_EQ(driver.readings, readingsBefore);  // nothing was measured
    EXPECT_EQ(resultMemory.directory.count, 1);
  }
}

// With room, START starts the test without a question.
TEST_F(FullMemoryStartTest, WithRoomStartMeasuresAtOnce) {
  ParamSet(PAR_SAVE_WARNING, 0);  // the result is left without the question about saving it
  bool started = false;
  PressAt(500, KiStartStop);
  At(1500, [&started] { started = !OnScreen("Start test anyway?") && driver.readings > 0; });
  PressAt(5000, KiEsc);  // the result
  PressAt(5300, KiEsc);  // the start screen
  RunScreen(LoopResistanceTest, 8000, 3);
  EXPECT_TRUE(started);
  EXPECT_EQ(resultMemory.directory.count, 0);  // the trial stores nothing
}

}  // namespace
