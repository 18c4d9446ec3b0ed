#include "host/key_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/clocks.h"
#include "host/movie.h"
#include "tests/support/host_fixture.h"

namespace {

using KeyQueueTest = HostFixture;

std::vector<KeyIndex> Drain() {
  std::vector<KeyIndex> out;
  while (keyQueue.readIndex != keyQueue.writeIndex) out.push_back(ReadKeyIndex());
  return out;
}

TEST_F(KeyQueueTest, HoldsAtMost255EventsInOrder) {
  for (int i = 0; i < 256; ++i) EnqueueKey(1 + i % 16);
  std::vector<KeyIndex> got = Drain();
  ASSERT_EQ(got.size(), 255u);
  for (int i = 0; i < 255; ++i) EXPECT_EQ(got[i], 1 + i % 16) << i;
  EnqueueKey(5);  // room again after reading
  EXPECT_EQ(Drain(), std::vector<KeyIndex>{5});
}

TEST_F(KeyQueueTest, PowerKeyReplacesTheQueue) {
  // While the firmware runs: power, fifteen pairs of ESC and power, then power again.
  PowerState = PowerOn;
  EnqueueKey(12);
  EnqueueKey(3);
  EnqueueKey(0);
  EnqueueKey(7);  // after the power key: queued behind the unwind sequence
  std::vector<KeyIndex> expected = {0};
  for (int i = 0; i < 15; ++i) expected.insert(expected.end(), {8, 0});
  expected.push_back(0);
  expected.push_back(7);
  EXPECT_EQ(Drain(), expected);
  EXPECT_EQ(PowerState, PowerStopping);

  // Otherwise a single power event, whatever waited before.
  PowerState = PowerOff;
  EnqueueKey(12);
  EnqueueKey(0);
  EXPECT_EQ(Drain(), std::vector<KeyIndex>{0});
  EXPECT_EQ(PowerState, PowerStopping);
}

TEST_F(KeyQueueTest, KeyCodesInBothModes) {
  struct Row {
    KeyIndex index;
    KeyCode plain, numeric;
  };
  const Row rows[] = {
      {0, KeyPower, KeyPower},
      {1, KeyF1, '1'},
      {2, KeyF2, '2'},
      {3, KeyF3, '3'},
      {4, KeyF4, KeyF4},
      {5, KeyPageUp, '4'},
      {6, KeyUp, '5'},
      {7, KeyPageDown, '6'},
      {8, KeyEsc, KeyEsc},
      {9, KeyLeft, '7'},
      {10, KeyHelp, '8'},
      {11, KeyRight, '9'},
      {12, KeyEnter, KeyEnter},
      {13, KeyDel, KeyDel},
      {14, KeyDown, '0'},
      {15, KeyPrint, KeyPrint},
      {16, KeyStartStop, KeyStartStop},
      {106, KeyUpFast, 0},
      {114, KeyDownFast, 0},
      {109, KeyLeftFast, 0},
      {111, KeyRightFast, 0},
      {17, 0, 0},
      {100, 0, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(KeyCodeFor(r.index, false), r.plain) << r.index;
    EXPECT_EQ(KeyCodeFor(r.index, true), r.numeric) << r.index;
  }
  // ReadKeyCode honours the mode at the moment of reading.
  EnqueueKey(10);
  EnqueueKey(10);
  EnqueueKey(106);
  EXPECT_EQ(ReadKeyCode(), KeyHelp);
  SetNumericMode(1);
  EXPECT_EQ(ReadKeyCode(), '8');
  EXPECT_EQ(ReadKeyCode(), 0);
  SetNumericMode(0);
  EXPECT_EQ(SetNumericMode(2), 1);
  EXPECT_EQ(SetNumericMode(2), 0);
}

TEST_F(KeyQueueTest, ButtonsAndKeyboardFollowTheRepeatModes) {
  struct Case {
    int key;
    uint32_t count;
    KeyIndex queued;  // -1: nothing
  };
  const Case cases[] = {
      {12, 1, 12}, {12, 2, -1}, {12, 256, -1},                 // single
      {13, 1, 13}, {13, 2, 13}, {13, 256, 13},                 // repeat (DEL)
      {6, 1, 6},   {6, 7, 6},   {6, 8, 106},   {9, 256, 109},  // hold (arrows)
  };
  for (const Case& c : cases) {
    KeyButtonEvent(c.key, c.count);
    std::vector<KeyIndex> expected;
    if (c.queued >= 0) expected.push_back(c.queued);
    EXPECT_EQ(Drain(), expected) << "key " << c.key << " count " << c.count;
  }
}

TEST_F(KeyQueueTest, PcKeysAndCharactersMapToTheFirstKeyInIndexOrder) {
  struct Case {
    bool character;
    uint32_t code;
    KeyIndex queued;
  };
  const Case cases[] = {
      {false, 123, 0}, {false, 112, 1}, {false, 115, 4}, {false, 38, 6},  {false, 13, 12},
      {false, 8, 13},  {false, 67, 15}, {false, 83, 16}, {false, 65, -1}, {false, 0, -1},
      {true, '8', 10}, {true, '?', 10}, {true, '5', 6},  {true, '0', 14}, {true, 'x', -1},
  };
  for (const Case& c : cases) {
    PowerState = PowerOff;
    if (c.character)
      PcChar(c.code, 1);
    else
      PcKeyDown(c.code, 1);
    std::vector<KeyIndex> expected;
    if (c.queued >= 0) expected.push_back(c.queued);
    EXPECT_EQ(Drain(), expected) << c.code;
  }
  // An auto-repeated keyboard key arrives with count 1 every time: an arrow never gives +100.
  for (int i = 0; i < 10; ++i) PcKeyDown(38, 1);
  EXPECT_EQ(Drain(), std::vector<KeyIndex>(10, 6));
}

TEST_F(KeyQueueTest, HeldButtonTiming) {
  // The button's own timer: count 1 at the press, 2 at 500 ms, then +1 every 100 ms.
  struct Held {
    int key;
    std::vector<KeyIndex> expected;
  };
  std::vector<KeyIndex> up(7, 6);
  up.insert(up.end(), 5, 106);
  const Held cases[] = {{6, up}, {13, std::vector<KeyIndex>(12, 13)}, {12, {12}}};
  for (const Held& h : cases) {
    ButtonRepeat button;
    KeyButtonEvent(h.key, button.Press());
    for (int step = 0; step < 11; ++step) {
      uint32_t next = 0;
      KeyButtonEvent(h.key, button.TimerStep(&next));
      EXPECT_EQ(next, step == 0 ? kButtonRepeatMs : 0u);
    }
    EXPECT_EQ(Drain(), h.expected) << "key " << h.key;
    EXPECT_TRUE(button.Release());
    EXPECT_FALSE(button.Release());
  }
  // The stored count stops at 255; every later notification carries 256.
  ButtonRepeat button;
  button.Press();
  uint32_t next = 0, last = 0;
  for (int i = 0; i < 300; ++i) last = button.TimerStep(&next);
  EXPECT_EQ(button.count, 255u);
  EXPECT_EQ(last, 256u);
}

TEST_F(KeyQueueTest, SleepWaitsInInstrumentTimeAndLeavesKeysQueued) {
  PressAt(100, 3);
  PressAt(200, 7);
  uint64_t start = platform.Now();
  SleepMs(500);
  EXPECT_GE(platform.Now() - start, 500u);
  EXPECT_LT(platform.Now() - start, 600u);
  EXPECT_EQ(Drain(), (std::vector<KeyIndex>{3, 7}));
  uint32_t ticks = GetTicks();
  EXPECT_GE(ticks, 50u);  // 10 ms units: the clocks ran with the pause
}

}  // namespace
