#include "host/movie.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include "host/clocks.h"
#include "host/key_input.h"
#include "host/key_queue.h"
#include "tests/support/session_fixture.h"

namespace {

class MovieTest : public HostOnlyFixture {
 protected:
  void SetUp() override {
    HostOnlyFixture::SetUp();
    char dir[] = "/tmp/korvan-movie-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    directory = dir;
    movieRecord.filePath = directory + "/KORVANmv.dat";
  }
  // A new run of the program that keeps this test's movie file.
  void RestartHere() {
    Restart();
    movieRecord.filePath = directory + "/KORVANmv.dat";
  }
  void TearDown() override {
    std::remove(movieRecord.filePath.c_str());
    rmdir(movieRecord.filePath.c_str());
    rmdir(directory.c_str());
    HostOnlyFixture::TearDown();
  }

 public:
  std::vector<unsigned char> FileBytes() {
    std::ifstream f(movieRecord.filePath, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  void WriteBytes(const std::vector<unsigned char>& bytes) {
    std::ofstream f(movieRecord.filePath, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<unsigned char> Record(int key, uint32_t stamp) {
    return {static_cast<unsigned char>(key), static_cast<unsigned char>(stamp),
            static_cast<unsigned char>(stamp >> 8), static_cast<unsigned char>(stamp >> 16),
            static_cast<unsigned char>(stamp >> 24)};
  }
  std::string directory;
};

// Reads keys until the power key, counting the ESCs: the smallest firmware with a key loop.
int firmwareStarts = 0;
std::vector<KeyCode> firmwareKeys;
void KeyLoopFirmware() {
  ++firmwareStarts;
  for (KeyCode k; (k = ReadKeyCode()) != KeyPower;) firmwareKeys.push_back(k);
}

// A record that cannot be appended whole (a full disk, here a file size limit that lets two of its
// five bytes through) is cut off again: the keys recorded before it stay a playable movie, and the
// next key lands in step once there is room again.
TEST_F(MovieTest, AnAppendThatFailsPartWayLeavesTheEarlierRecordsWhole) {
  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
  auto limit = [&](rlim_t bytes) {
    struct rlimit l = before;
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  };
  At(100, [] { MovieCommand(CmdMovieRecord); });
  PressAt(200, KiPower);
  At(300, [&] { limit(7); });  // room for one record and two bytes
  PressAt(500, KiF2);          // lost from the recording
  At(600, [&] { setrlimit(RLIMIT_FSIZE, &before); });
  PressAt(900, KiEsc);
  At(1000, [] { MovieCommand(CmdMovieRecord); });
  RunLoopUntil(1200, KeyLoopFirmware);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previousSignal);
  std::vector<unsigned char> expected;
  for (auto r : {Record(KiPower, 2), Record(KiEsc, 16)})
    expected.insert(expected.end(), r.begin(), r.end());
  EXPECT_EQ(FileBytes(), expected);
}

TEST_F(MovieTest, RecordingFromPowerOffStoresThreeStampedRecords) {
  At(100, [] { MovieCommand(CmdMovieRecord); });
  PressAt(200, KiPower);  // power on
  PressAt(500, KiF2);     // a menu key
  PressAt(900, KiEsc);    // ESC
  At(1000, [] { MovieCommand(CmdMovieRecord); });
  PressAt(1100, KiF3);  // after recording: not stored
  RunLoopUntil(1200, KeyLoopFirmware);
  std::vector<unsigned char> expected;
  for (auto r : {Record(KiPower, 2), Record(KiF2, 8), Record(KiEsc, 16)})
    expected.insert(expected.end(), r.begin(), r.end());
  EXPECT_EQ(FileBytes(), expected);
  EXPECT_FALSE(platform.menuChecks[CmdMovieRecord]);
}

TEST_F(MovieTest, RecordingWhileOnSwitchesOffFirstAndAsksBeforeReplacing) {
  WriteBytes(Record(KiPageUp, 1));
  platform.yesNoAnswers = {false, true};
  PressAt(0, KiPower);
  At(500, [] { MovieCommand(CmdMovieRecord); });  // answered No: nothing happens
  At(600, [this] {
    EXPECT_EQ(movieRecord.state, MovieIdle);
    EXPECT_EQ(FileBytes().size(), 5u);
    MovieCommand(CmdMovieRecord);  // answered Yes: file deleted, instrument switched off
    EXPECT_EQ(movieRecord.state, MovieRecording);
    EXPECT_TRUE(platform.menuChecks[CmdMovieRecord]);
  });
  At(2500, [this] {
    EXPECT_EQ(powerRecord.state, PowerOff);
    EXPECT_TRUE(FileBytes().empty());  // the switch-off came before recording began
  });
  RunLoopUntil(2600, KeyLoopFirmware);
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[0].caption, "Warning");
  EXPECT_EQ(platform.boxes[0].text, "Delete existing movie?");
}

TEST_F(MovieTest, PlaybackFeedsKeysAtTheirStampsAndLoops) {
  std::vector<unsigned char> bytes;
  // Power on at 2 s, ENTER at 3 s, ESC at 3.5 s (stamps in 50 ms steps).
  for (auto r : {Record(KiPower, 40), Record(KiEnter, 60), Record(KiEsc, 70)})
    bytes.insert(bytes.end(), r.begin(), r.end());
  WriteBytes(bytes);
  firmwareStarts = 0;
  firmwareKeys.clear();
  At(0, [] { MovieCommand(CmdMoviePlay); });
  PressAt(300, KiStartStop);  // user keys are ignored while playing
  PressAt(320, KiPower);
  RunLoopUntil(12000, KeyLoopFirmware);
  EXPECT_EQ(movieRecord.passesCompleted, 3);
  EXPECT_EQ(firmwareStarts, 3);
  // Every pass opens and leaves the menu: the last key is read before the switch-off.
  std::vector<KeyCode> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), {KeyEnter, KeyEsc});
  EXPECT_EQ(firmwareKeys, expected);
  EXPECT_EQ(FileBytes(), bytes);  // played keys are recorded nowhere
  EXPECT_TRUE(platform.menuChecks[CmdMoviePlay]);
}

// Like KeyLoopFirmware, but switching off takes 1.5 s (a screen saving on its way out).
void SlowOffFirmware() {
  KeyLoopFirmware();
  SleepMs(1500);
}

TEST_F(MovieTest, EveryPassShowsWhatTheRecordingShowed) {
  // Power on 1 s into the pass, ENTER at 2 s: every pass starts with the instrument off, however
  // long the switch-off at the end of the pass before takes.
  std::vector<unsigned char> bytes;
  for (auto r : {Record(KiPower, 20), Record(KiEnter, 40)})
    bytes.insert(bytes.end(), r.begin(), r.end());
  for (FirmwareEntryFn firmware : {KeyLoopFirmware, SlowOffFirmware}) {
    RestartHere();
    WriteBytes(bytes);
    firmwareStarts = 0;
    firmwareKeys.clear();
    platform.Schedule(0, [] { MovieCommand(CmdMoviePlay); });
    bool watching = true;
    std::function<void()> watch = [&] {
      if (movieRecord.passesCompleted >= 3) {
        watching = false;
        platform.RequestQuit();
      } else {
        platform.Schedule(50, watch);
      }
    };
    platform.Schedule(50, watch);
    RunLoopUntil(platform.Now() + 60000, firmware);
    EXPECT_FALSE(watching);
    EXPECT_EQ(firmwareStarts, 3);
    EXPECT_EQ(firmwareKeys, std::vector<KeyCode>(3, KeyEnter));
  }
}

TEST_F(MovieTest, PlayTakesTheFileWhenItExistsAndOtherwiseTheBuiltInTour) {
  // The built-in tour opens the menu; the file only switches on.
  std::vector<unsigned char> tour;
  for (auto r : {Record(0, 20), Record(12, 40), Record(8, 50)})
    tour.insert(tour.end(), r.begin(), r.end());
  SetBuiltInMovie(tour.data(), tour.size());
  struct Case {
    bool file;
    bool builtInCommand;  // PlayBuiltInMovie instead of "&Play"
    MovieSource source;
    std::vector<KeyCode> keys;
  };
  const Case cases[] = {
      {false, false, MovieBuiltIn, {KeyEnter, KeyEsc, KeyEnter, KeyEsc}},
      {true, false, MovieFromFile, {}},
      {true, true, MovieBuiltIn, {KeyEnter, KeyEsc, KeyEnter, KeyEsc}},
  };
  for (const Case& c : cases) {
    RestartHere();
    std::remove(movieRecord.filePath.c_str());
    if (c.file) WriteBytes(Record(0, 20));
    firmwareStarts = 0;
    firmwareKeys.clear();
    platform.Schedule(0,
                      [&c] { c.builtInCommand ? PlayBuiltInMovie() : MovieCommand(CmdMoviePlay); });
    bool watching = true;
    std::function<void()> watch = [&] {
      if (movieRecord.passesCompleted >= 2) {
        watching = false;
        platform.RequestQuit();
      } else {
        platform.Schedule(50, watch);
      }
    };
    platform.Schedule(50, watch);
    RunLoopUntil(platform.Now() + 60000, KeyLoopFirmware);
    EXPECT_FALSE(watching);
    EXPECT_EQ(movieRecord.source, c.source);
    EXPECT_EQ(firmwareStarts, 2);
    EXPECT_EQ(firmwareKeys, c.keys);
    EXPECT_TRUE(platform.boxes.empty());
  }
  // Without a tour and without a file, "&Play" reports the missing file; PlayBuiltInMovie does
  // nothing.
  SetBuiltInMovie(nullptr, 0);
  RestartHere();
  std::remove(movieRecord.filePath.c_str());
  PlayBuiltInMovie();
  MovieCommand(CmdMoviePlay);
  EXPECT_EQ(movieRecord.state, MovieIdle);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Movie not found.");
}

TEST_F(MovieTest, AnotherMovieTakesOverAtOnceFromAnInstrumentSwitchedOff) {
  // The tour switches on at 1 s and presses ENTER at 2 s; the file switches on at 1 s and
  // presses DOWN at 2 s. At 1.5 s, with the tour's instrument on, the file takes over.
  std::vector<unsigned char> tour, file;
  for (auto r : {Record(KiPower, 20), Record(KiEnter, 40)})
    tour.insert(tour.end(), r.begin(), r.end());
  for (auto r : {Record(KiPower, 20), Record(KiDown, 40)})
    file.insert(file.end(), r.begin(), r.end());
  SetBuiltInMovie(tour.data(), tour.size());
  WriteBytes(file);
  const std::string path = movieRecord.filePath;
  movieRecord.filePath = kDefaultMovieFile;  // the file is named by the call alone
  firmwareStarts = 0;
  firmwareKeys.clear();
  At(0, [] { PlayBuiltInMovie(); });
  bool tookOver = false;
  At(1500, [&] {
    EXPECT_EQ(firmwareStarts, 1);  // the tour's instrument is on
    tookOver = PlayMovie(MovieFromFile, path);
  });
  RunLoopUntil(4500, KeyLoopFirmware);
  EXPECT_TRUE(tookOver);
  EXPECT_EQ(movieRecord.source, MovieFromFile);
  EXPECT_EQ(movieRecord.filePath, path);
  EXPECT_EQ(firmwareStarts, 2);                            // off, then the file's power key
  EXPECT_EQ(firmwareKeys, std::vector<KeyCode>{KeyDown});  // the tour's ENTER never came
  EXPECT_EQ(movieRecord.passesCompleted, 1);  // the file's own pass; the tour's cut pass counts not
  EXPECT_TRUE(platform.menuChecks[CmdMoviePlay]);
  // While recording, nothing else plays.
  RestartHere();
  std::remove(movieRecord.filePath.c_str());
  MovieCommand(CmdMovieRecord);
  EXPECT_FALSE(PlayMovie(MovieBuiltIn, ""));
  EXPECT_EQ(movieRecord.state, MovieRecording);
  SetBuiltInMovie(nullptr, 0);
}

TEST_F(MovieTest, TheMovieTickStopsAtItsTop) {
  WriteBytes(Record(KiPower, 0x7fffffff));  // power on after 3.4 years
  firmwareStarts = 0;
  At(0, [] { MovieCommand(CmdMoviePlay); });
  At(200, [] { movieRecord.movieTick = INT32_MAX - 2; });
  RunLoopUntil(600, KeyLoopFirmware);
  EXPECT_EQ(firmwareStarts, 1);
  EXPECT_EQ(movieRecord.passesCompleted, 1);
  // It counts in every state, also when nothing plays.
  MovieCommand(CmdMoviePlay);
  ASSERT_EQ(movieRecord.state, MovieIdle);
  movieRecord.movieTick = INT32_MAX - 1;
  for (int i = 0; i < 3; ++i) MoviePlaybackStep();
  EXPECT_EQ(movieRecord.movieTick, INT32_MAX);
}

TEST_F(MovieTest, RunnersRefuseImplausibleStamps) {
  struct Case {
    std::vector<std::pair<int, uint32_t>> records;
    size_t record;  // 0: accepted
    const char* message;
  };
  constexpr uint32_t kHour = 72000;
  const Case cases[] = {
      {{{0, 20}, {12, 40}, {8, 40}}, 0, ""},
      {{{0, 1000 * kHour}, {12, 2000 * kHour}}, 0, ""},
      {{{0, 1000 * kHour + 1}},
       1,
       "stamp 72000001 comes 1001 h after the one before (at most 1000 h)"},
      {{{0, 20}, {12, 0x7fffffff}}, 2, "stamp 2147483647 comes 29827 h after"},
      {{{0, 20}, {12, 19}}, 2, "stamp 19 goes back from 20"},
      {{{0, 0xffffffff}}, 1, "stamp -1 goes back from 0"},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes;
    for (auto [key, stamp] : c.records) {
      auto r = Record(key, stamp);
      bytes.insert(bytes.end(), r.begin(), r.end());
    }
    size_t record = 99;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string problem = MovieRecordsProblem(in, &record);
    EXPECT_EQ(problem.find(c.message), 0u) << problem;
    EXPECT_EQ(problem.empty(), c.record == 0) << problem;
    if (c.record) {
      EXPECT_EQ(record, c.record) << problem;
    }
  }
  size_t record = 99;
  std::istringstream empty;
  EXPECT_NE(MovieRecordsProblem(empty, &record), "");
  EXPECT_EQ(record, 0u);
}

TEST_F(MovieTest, CommandsRespectTheState) {
  At(0, [this] {
    MovieCommand(CmdMoviePlay);  // no file
    EXPECT_EQ(movieRecord.state, MovieIdle);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "Movie not found.");
    MovieCommand(CmdMovieRecord);
    MovieCommand(CmdMoviePlay);    // ignored while recording
    MovieCommand(CmdMovieDelete);  // ignored while recording
    EXPECT_EQ(movieRecord.state, MovieRecording);
    KeyButtonEvent(KiF4, 1);
    MovieCommand(CmdMovieRecord);
    MovieCommand(CmdMoviePlay);
    EXPECT_EQ(movieRecord.state, MoviePlaying);
    MovieCommand(CmdMovieRecord);  // ignored while playing
    MovieCommand(CmdMovieDelete);
    EXPECT_EQ(movieRecord.state, MoviePlaying);
    EXPECT_EQ(FileBytes().size(), 5u);
    MovieCommand(CmdMoviePlay);
    platform.yesNoAnswers = {true};
    MovieCommand(CmdMovieDelete);
    EXPECT_TRUE(FileBytes().empty());
  });
  RunLoopUntil(100, KeyLoopFirmware);
}

TEST_F(MovieTest, BrokenMovieFilesNeverCrash) {
  struct Case {
    const char* what;
    std::function<void(MovieTest&)> make;
    bool playable;
  };
  const Case cases[] = {
      {"missing", [](MovieTest&) {}, false},
      {"empty", [](MovieTest& t) { t.WriteBytes({}); }, true},
      {"truncated record",
       [](MovieTest& t) {
         t.WriteBytes({12, 3, 0});
       },
       true},
      {"a record and a half",
       [](MovieTest& t) {
         auto b = Record(KiEnter, 2);
         b.insert(b.end(), {8, 1});
         t.WriteBytes(b);
       },
       true},
      {"unknown key index", [](MovieTest& t) { t.WriteBytes(Record(250, 1)); }, true},
      {"a directory", [](MovieTest&) { mkdir(movieRecord.filePath.c_str(), 0700); }, false},
      {"unreadable",
       [](MovieTest& t) {
         t.WriteBytes(Record(KiEnter, 1));
         chmod(movieRecord.filePath.c_str(), 0);
       },
       true},
      {"2 GB sparse",
       [](MovieTest&) {
         FILE* f = std::fopen(movieRecord.filePath.c_str(), "wb");
         ASSERT_NE(f, nullptr);
         ASSERT_EQ(ftruncate(fileno(f), 2147483648LL), 0);
         std::fclose(f);
       },
       true},
  };
  for (const Case& c : cases) {
    RestartHere();
    std::remove(movieRecord.filePath.c_str());
    rmdir(movieRecord.filePath.c_str());
    c.make(*this);
    platform.boxes.clear();
    platform.Schedule(0, [] { MovieCommand(CmdMoviePlay); });
    RunLoopUntil(platform.Now() + 3000, KeyLoopFirmware);
    EXPECT_EQ(movieRecord.state == MoviePlaying, c.playable) << c.what;
    EXPECT_EQ(platform.boxes.size(), c.playable ? 0u : 1u) << c.what;
    chmod(movieRecord.filePath.c_str(), 0600);
    std::remove(movieRecord.filePath.c_str());
  }
}

}  // namespace
