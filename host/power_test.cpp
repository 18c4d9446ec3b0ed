#include "host/power.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/clocks.h"
#include "host/instrument_view.h"
#include "host/key_queue.h"
#include "host/lcd.h"
#include "tests/support/session_fixture.h"

namespace {

using PowerTest = HostOnlyFixture;

// A small stack of screens: ENTER opens a deeper one (up to three), ESC or the power key returns;
// the bottom screen (the main menu) ignores ESC and ends only on the power key.
int starts = 0;
int deepest = 0;
std::vector<KeyCode> keysSeen;

void Screen(int depth) {
  if (depth > deepest) deepest = depth;
  for (;;) {
    KeyCode k = ReadKeyCode();
    keysSeen.push_back(k);
    if (k == KeyPower) return;
    if (k == KeyEsc && depth > 0) return;
    if (k == KeyEnter && depth < 3) Screen(depth + 1);
  }
}

void StackFirmware() {
  ++starts;
  Screen(0);
}

TEST_F(PowerTest, PowerKeyUnwindsEveryScreenAndSwitchesOff) {
  starts = deepest = 0;
  keysSeen.clear();
  PressAt(0, KiPower);    // power on
  PressAt(100, KiEnter);  // three screens deep
  PressAt(200, KiEnter);
  PressAt(300, KiEnter);
  PressAt(400, KiPower);   // power off
  PressAt(2900, KiEnter);  // the instrument is off by now: discarded
  At(3000, [] {
    EXPECT_EQ(powerRecord.state, PowerOff);
    EXPECT_FALSE(DisplayShowsFrame());
  });
  PressAt(3100, KiF3);  // other keys while off do nothing
  PressAt(3200, KiStartStop);
  At(3300, [] { EXPECT_EQ(starts, 1); });
  PressAt(3500, KiPower);  // power on again
  At(3600, [] {
    EXPECT_EQ(powerRecord.state, PowerOn);
    EXPECT_TRUE(DisplayShowsFrame());
  });
  RunLoopUntil(4000, StackFirmware);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(deepest, 3);
  // From three deep: power returns from screen 3, ESC from 2, power from 1; the bottom screen
  // ignores ESC and ends on the next power.
  ASSERT_EQ(keysSeen.size(), 8u);
  EXPECT_EQ(keysSeen[3], KeyPower);
  EXPECT_EQ(keysSeen[4], KeyEsc);
  EXPECT_EQ(keysSeen[5], KeyPower);
  EXPECT_EQ(keysSeen[6], KeyEsc);
  EXPECT_EQ(keysSeen[7], KeyPower);
}

TEST_F(PowerTest, SwitchingOffTakesOneTickAndThePowerKeyWorksRightAfter) {
  starts = deepest = 0;
  keysSeen.clear();
  PressAt(0, KiPower);
  PressAt(100, KiEnter);
  PressAt(200, KiEnter);
  PressAt(300, KiEnter);
  PressAt(400, KiPower);  // from three screens deep
  At(450, [] {
    EXPECT_EQ(powerRecord.state, PowerOff);
    EXPECT_FALSE(DisplayShowsFrame());
  });
  PressAt(700, KiPower);  // 300 ms after switching off
  At(750, [] { EXPECT_EQ(powerRecord.state, PowerOn); });
  RunLoopUntil(1000, StackFirmware);
  EXPECT_EQ(starts, 2);
}

// A screen that leaves only on ESC, and whose every wait pumps (a blinking cursor): the unwind
// of the power key takes several ticks, so a second press comes while it runs.
int escOnlyStarts = 0;
void EscOnlyScreen() {
  for (;;) {
    SleepMs(50);
    if (ReadKeyCode() == KeyEsc) return;
  }
}
void EscOnlyFirmware() {
  ++escOnlyStarts;
  for (;;) {
    KeyCode k = ReadKeyCode();
    if (k == KeyPower) return;
    if (k == KeyEnter) EscOnlyScreen();
  }
}

TEST_F(PowerTest, APressWhileSwitchingOffStillSwitchesOff) {
  // The second press comes while the first unwind runs (400 to 500 ms), the third after it: off,
  // then on again.
  struct Case {
    uint64_t second, third;
  };
  for (Case c : {Case{420, 2000}, Case{450, 2000}, Case{450, 800}}) {
    SetUp();
    escOnlyStarts = 0;
    PressAt(0, KiPower);
    PressAt(100, KiEnter);
    PressAt(400, KiPower);
    PressAt(c.second, KiPower);
    At(c.third - 10, [c] { EXPECT_EQ(powerRecord.state, PowerOff) << c.second; });
    PressAt(c.third, KiPower);
    At(c.third + 100, [c] { EXPECT_EQ(powerRecord.state, PowerOn) << c.second; });
    RunLoopUntil(c.third + 200, EscOnlyFirmware);
    EXPECT_EQ(escOnlyStarts, 2) << c.second;
    TearDown();
  }
}

TEST_F(PowerTest, TheDisplayShowsTheLastPictureWhileSwitchingOff) {
  powerRecord.state = PowerOn;
  SetDisplayPage(0);
  HostSetPixel(1, 1, 4, 0);
  EnqueueKey(KiPower);
  HostSetPixel(1, 1, 5, 0);  // drawn by the unwinding firmware: not shown
  ASSERT_EQ(powerRecord.state, PowerStopping);
  EXPECT_TRUE(DisplayShowsFrame());
  EXPECT_EQ(DisplayedFrame()[kLcdWidth + 1], 4);
  powerRecord.state = PowerOn;
  EXPECT_EQ(DisplayedFrame()[kLcdWidth + 1], 5);
}

TEST_F(PowerTest, DrawingWhileStoppingIsNeverShown) {
  powerRecord.state = PowerStopping;
  HostSetPixel(1, 1, 4, 0);
  uint64_t before = platform.repaints;
  PumpMessages();
  EXPECT_EQ(platform.repaints, before);
  EXPECT_FALSE(lcd.dirty);
  powerRecord.state = PowerOn;
  HostSetPixel(1, 1, 5, 0);
  PumpMessages();
  EXPECT_EQ(platform.repaints, before + 1);
}

TEST_F(PowerTest, QuitEndsTheProgramFromInsideAWait) {
  platform.RequestQuit();
  EXPECT_THROW(PumpMessages(), HostQuit);
}

}  // namespace
