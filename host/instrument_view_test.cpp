#include "host/instrument_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/key_queue.h"
#include "tests/support/session_fixture.h"

namespace {

using InstrumentViewTest = HostOnlyFixture;

// The main screen ends on the power key; ENTER opens a screen that leaves only on ESC and whose
// every wait pumps, so the unwind of the power key takes a while.
void SlowScreen() {
  for (;;) {
    SleepMs(50);
    if (ReadKeyCode() == KeyEsc) return;
  }
}
void Firmware() {
  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (k == KeyPower) return;
    if (k == KeyEnter) SlowScreen();
  }
}

TEST_F(InstrumentViewTest, ThePowerStateFollowsThePowerKeyThroughTheUnwind) {
  std::vector<PowerStateValue> seen;
  const auto look = [&seen] { seen.push_back(InstrumentPower()); };
  At(50, look);
  PressAt(100, KiPower);
  PressAt(200, KiEnter);
  At(300, look);
  PressAt(400, KiPower);
  At(410, look);  // the slow screen is still unwinding
  At(1000, look);
  RunLoopUntil(1100, Firmware);
  EXPECT_EQ(seen, (std::vector<PowerStateValue>{PowerOff, PowerOn, PowerStopping, PowerOff}));
}

TEST_F(InstrumentViewTest, TheMovieFileChangesOnlyWhileNoMovieRuns) {
  const std::string file = testing::TempDir() + "instrument_view_movie.dat";
  const std::string other = testing::TempDir() + "instrument_view_other.dat";
  std::remove(file.c_str());
  static const unsigned char kTour[] = {KiEnter, 1, 0, 0, 0};
  SetBuiltInMovie(kTour, sizeof kTour);

  EXPECT_EQ(CurrentMovie().file, kDefaultMovieFile);
  ASSERT_TRUE(SetMovieFile(file));
  MovieStatus m = CurrentMovie();
  EXPECT_EQ(m.state, MovieIdle);
  EXPECT_EQ(m.file, file);

  MovieCommand(CmdMovieRecord);
  EXPECT_EQ(CurrentMovie().state, MovieRecording);
  EXPECT_FALSE(SetMovieFile(other));
  EXPECT_EQ(CurrentMovie().file, file);  // the recording goes on into its file
  MovieCommand(CmdMovieRecord);
  EXPECT_EQ(CurrentMovie().state, MovieIdle);

  PlayBuiltInMovie();
  m = CurrentMovie();
  EXPECT_EQ(m.state, MoviePlaying);
  EXPECT_EQ(m.source, MovieBuiltIn);
  EXPECT_FALSE(SetMovieFile(other));
  EXPECT_EQ(CurrentMovie().file, file);

  // The tour's one key at tick 1, then its end: a pass completed, the tick count started over.
  for (int step = 0; step < 4; ++step) Timer50ms();
  m = CurrentMovie();
  EXPECT_EQ(m.passesCompleted, 1);
  EXPECT_LT(m.tick, 4);

  MovieCommand(CmdMoviePlay);  // stops
  EXPECT_EQ(CurrentMovie().state, MovieIdle);
  EXPECT_TRUE(SetMovieFile(other));
  EXPECT_EQ(CurrentMovie().file, other);
  SetBuiltInMovie(nullptr, 0);
  std::remove(file.c_str());
}

TEST_F(InstrumentViewTest, EveryKeyTheQueueTakesCountsOnce) {
  struct Step {
    const char* what;
    PowerStateValue power;
    KeyIndex key;
    uint64_t taken;  // the count after the key
    bool waiting;
  };
  // The power key replaces whatever waits: while off by one event, which lands where the waiting
  // ENTER was, so the queue's write position ends where it was before, yet a key was taken; while
  // on by the 32 events of the unwind sequence, counted once.
  const Step steps[] = {
      {.what = "enter", .power = PowerOff, .key = KiEnter, .taken = 1, .waiting = true},
      {.what = "power, off", .power = PowerOff, .key = KiPower, .taken = 2, .waiting = true},
      {.what = "power, on", .power = PowerOn, .key = KiPower, .taken = 3, .waiting = true},
  };
  EXPECT_EQ(KeyEventsTaken(), 0u);
  EXPECT_FALSE(KeyEventsWaiting());
  for (const Step& s : steps) {
    powerRecord.state = s.power;
    EnqueueKey(s.key);
    EXPECT_EQ(KeyEventsTaken(), s.taken) << s.what;
    EXPECT_EQ(KeyEventsWaiting(), s.waiting) << s.what;
  }
  DiscardQueuedKeys();
  EXPECT_FALSE(KeyEventsWaiting());
  EXPECT_EQ(KeyEventsTaken(), 3u);

  // A full queue drops the key, which is not counted.
  for (int i = 0; i < kKeyQueueSize - 1; ++i) EnqueueKey(KiEnter);
  EXPECT_EQ(KeyEventsTaken(), 3u + kKeyQueueSize - 1);
  EnqueueKey(KiEnter);
  EXPECT_EQ(KeyEventsTaken(), 3u + kKeyQueueSize - 1);
}

TEST_F(InstrumentViewTest, SavedFaultDistancesBelongToTheConnectedLine) {
  NoteSavedFaultDistance("Murray", 120);  // no line: not noted
  EXPECT_TRUE(SavedFaultDistances().empty());
  ConnectLine(LineDescription{});
  NoteSavedFaultDistance("Murray", 120);
  NoteSavedFaultDistance("3-point", 80);
  ASSERT_EQ(SavedFaultDistances().size(), 2u);
  EXPECT_EQ(SavedFaultDistances()[0].method, "Murray");
  EXPECT_EQ(SavedFaultDistances()[1].metres, 80);
  ConnectLine(LineDescription{});  // a line connected afresh starts with none
  EXPECT_TRUE(SavedFaultDistances().empty());
  NoteSavedFaultDistance("Murray", 120);
  DisconnectLine();
  EXPECT_TRUE(SavedFaultDistances().empty());
}

}  // namespace
