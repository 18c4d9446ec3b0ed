/*
 * Tests the key queue and its inputs under HostOnlyFixture. It covers the ring's capacity and
 * order, the power key replacing waiting events, key codes in plain and numeric mode, the repeat
 * modes, PC key mapping and held-button timing. It also checks that SleepMs advances instrument
 * time while keys stay queued. Drain reads through ReadKeyIndex only while an event waits, so it
 * never pumps.
 */
#include "host/key_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/clocks.h"
#include "host/key_input.h"
#include "host/movie.h"
#include "tests/support/session_fixture.h"

namespace {

using KeyQueueTest = HostOnlyFixture;

std::vector<KeyIndex> Drain() {
  std::vector<KeyIndex> out;
  while (keyQueue.readIndex != keyQueue.writeIndex) out.push_back(ReadKeyIndex());
  return out;
}

TEST_F(KeyQueueTest, HoldsAtMost255EventsInOrder) {
  // 256 keys go into 256 slots, but one slot stays empty to tell full from empty, so the 256th key
  // is dropped.
  for (int i = 0; i < 256; ++i) EnqueueKey(1 + i % 16);
  std::vector<KeyIndex> got = Drain();
  ASSERT_EQ(got.size(), 255u);
  for (int i = 0; i < 255; ++i) EXPECT_EQ(got[i], 1 + i % 16) << i;
  EnqueueKey(KiPageUp);  // room again after reading
  EXPECT_EQ(Drain(), std::vector<KeyIndex>{KiPageUp});
}

TEST_F(KeyQueueTest, PowerKeyReplacesTheQueue) {
  // While the firmware runs: power, fifteen pairs of ESC and power, then power again.
  powerRecord.state = PowerOn;
  EnqueueKey(KiEnter);
  EnqueueKey(KiF3);
  EnqueueKey(KiPower);
  // Enqueued after the unwind has set writeIndex, so it lands behind all 32 events.
  EnqueueKey(KiPageDown);  // after the power key: queued behind the unwind sequence
  std::vector<KeyIndex> expected = {KiPower};
  for (int i = 0; i < 15; ++i) expected.insert(expected.end(), {KiEsc, KiPower});
  expected.push_back(KiPower);
  expected.push_back(KiPageDown);
  EXPECT_EQ(Drain(), expected);
  EXPECT_EQ(powerRecord.state, PowerStopping);

  // Otherwise a single power event, whatever waited before.
  powerRecord.state = PowerOff;
  // With the power off, one power event is written right after the read position, over the waiting
  // ENTER.
  EnqueueKey(KiEnter);
  EnqueueKey(KiPower);
  EXPECT_EQ(Drain(), std::vector<KeyIndex>{KiPower});
  EXPECT_EQ(powerRecord.state, PowerStopping);
}

TEST_F(KeyQueueTest, KeyCodesInBothModes) {
  struct Row {
    KeyIndex index;
    KeyCode plain, numeric;
  };
  // Held arrows have no numeric code, and indices 17 and 100 have no code in either mode (0).
  const Row rows[] = {
      {KiPower, KeyPower, KeyPower},
      {KiF1, KeyF1, '1'},
      {KiF2, KeyF2, '2'},
      {KiF3, KeyF3, '3'},
      {KiF4, KeyF4, KeyF4},
      {KiPageUp, KeyPageUp, '4'},
      {KiUp, KeyUp, '5'},
      {KiPageDown, KeyPageDown, '6'},
      {KiEsc, KeyEsc, KeyEsc},
      {KiLeft, KeyLeft, '7'},
      {KiHelp, KeyHelp, '8'},
      {KiRight, KeyRight, '9'},
      {KiEnter, KeyEnter, KeyEnter},
      {KiDel, KeyDel, KeyDel},
      {KiDown, KeyDown, '0'},
      {KiPrint, KeyPrint, KeyPrint},
      {KiStartStop, KeyStartStop, KeyStartStop},
      {KiUpHeld, KeyUpFast, 0},
      {KiDownHeld, KeyDownFast, 0},
      {KiLeftHeld, KeyLeftFast, 0},
      {KiRightHeld, KeyRightFast, 0},
      {17, 0, 0},
      {100, 0, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(KeyCodeFor(r.index, false), r.plain) << r.index;
    EXPECT_EQ(KeyCodeFor(r.index, true), r.numeric) << r.index;
  }
  // ReadKeyCode honours the mode at the moment of reading.
  EnqueueKey(KiHelp);
  EnqueueKey(KiHelp);
  EnqueueKey(KiUpHeld);
  // Events already wait, so ReadKeyCode reads at once without pumping or polling.
  EXPECT_EQ(ReadKeyCode(), KeyHelp);
  SetNumericMode(1);
  EXPECT_EQ(ReadKeyCode(), '8');
  // The held arrow has no numeric code, so 0 comes out.
  EXPECT_EQ(ReadKeyCode(), 0);
  SetNumericMode(0);
  // From off, toggling gives 1, then 0.
  EXPECT_EQ(SetNumericMode(2), 1);
  EXPECT_EQ(SetNumericMode(2), 0);
}

TEST_F(KeyQueueTest, ButtonsAndKeyboardFollowTheRepeatModes) {
  struct Case {
    int key;
    uint32_t count;
    KeyIndex queued;  // -1: nothing
  };
  // In the -1 rows, the single mode ignores every count above 1. DEL queues at each count, and an
  // arrow switches to its held index by count 8.
  const Case cases[] = {
      {KiEnter, 1, KiEnter},     {KiEnter, 2, -1},  {KiEnter, 256, -1},   // single
      {KiDel, 1, KiDel},         {KiDel, 2, KiDel}, {KiDel, 256, KiDel},  // repeat (DEL)
      {KiUp, 1, KiUp},           {KiUp, 7, KiUp},   {KiUp, 8, KiUpHeld},
      {KiLeft, 256, KiLeftHeld},  // hold (arrows)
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
  // Codes that map to no key (65, 0, 'x') queue nothing.
  const Case cases[] = {
      {false, 123, KiPower}, {false, 112, KiF1},  {false, 115, KiF4},   {false, 38, KiUp},
      {false, 13, KiEnter},  {false, 8, KiDel},   {false, 67, KiPrint}, {false, 83, KiStartStop},
      {false, 65, -1},       {false, 0, -1},      {true, '8', KiHelp},  {true, '?', KiHelp},
      {true, '5', KiUp},     {true, '0', KiDown}, {true, 'x', -1},
  };
  for (const Case& c : cases) {
    // Reset to off each time so that a power key queues one event, not the 32-event unwind.
    powerRecord.state = PowerOff;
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
  EXPECT_EQ(Drain(), std::vector<KeyIndex>(10, KiUp));
}

TEST_F(KeyQueueTest, HeldButtonTiming) {
  // The button's own timer: count 1 at the press, 2 at 500 ms, then +1 every 100 ms.
  struct Held {
    int key;
    std::vector<KeyIndex> expected;
  };
  // The press and eleven steps give counts 1 to 12: counts 1–7 read as KiUp and 8–12 as KiUpHeld,
  // so 7 + 5 events.
  std::vector<KeyIndex> up(7, KiUp);
  up.insert(up.end(), 5, KiUpHeld);
  const Held cases[] = {
      {KiUp, up}, {KiDel, std::vector<KeyIndex>(12, KiDel)}, {KiEnter, {KiEnter}}};
  for (const Held& h : cases) {
    ButtonRepeat button;
    KeyButtonEvent(h.key, button.Press());
    for (int step = 0; step < 11; ++step) {
      uint32_t next = 0;
      KeyButtonEvent(h.key, button.TimerStep(&next));
      // Only the first step sets a new timer period, kButtonRepeatMs; later steps report 0.
      EXPECT_EQ(next, step == 0 ? kButtonRepeatMs : 0u);
    }
    EXPECT_EQ(Drain(), h.expected) << "key " << h.key;
    // Release reports true the first time and false once the button is already released.
    EXPECT_TRUE(button.Release());
    EXPECT_FALSE(button.Release());
  }
  // The stored count stops at 255; every later notification carries 256.
  ButtonRepeat button;
  button.Press();
  uint32_t next = 0, last = 0;
  // 300 steps run the count well past its 255 cap.
  for (int i = 0; i < 300; ++i) last = button.TimerStep(&next);
  EXPECT_EQ(button.count, 255u);
  EXPECT_EQ(last, 256u);
}

TEST_F(KeyQueueTest, SleepWaitsInInstrumentTimeAndLeavesKeysQueued) {
  PressAt(100, KiF3);
  PressAt(200, KiPageDown);
  // Measured on the fixture platform's clock, the time SleepMs waits in.
  uint64_t start = platform.Now();
  SleepMs(500);
  EXPECT_GE(platform.Now() - start, 500u);
  EXPECT_LT(platform.Now() - start, 600u);
  // Both presses came during the sleep and still wait in order, unread.
  EXPECT_EQ(Drain(), (std::vector<KeyIndex>{3, 7}));
  uint32_t ticks = GetTicks();
  EXPECT_GE(ticks, 50u);  // 10 ms units: the clocks ran with the pause
}

}  // namespace
