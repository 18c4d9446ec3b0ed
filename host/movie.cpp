#include "host/movie.h"

#include <sys/stat.h>

#include <cstdio>
#include <istream>

#include "host/key_queue.h"
#include "host/platform.h"
#include "host/power.h"

MovieRecord movie;

namespace {
constexpr const char* kWarning = "Warning";
constexpr const char* kDeleteQuestion = "Delete existing movie?";
constexpr const char* kNotFound = "Movie not found.";

// Only a regular file counts as a movie: a directory or a device of that name does not.
bool MovieFileExists() {
  struct stat st;
  return stat(movie.filePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void RemoveMovieFile() {
  if (MovieFileExists()) std::remove(movie.filePath.c_str());
}

FILE* OpenMovie(const char* mode) {
  if (!MovieFileExists() && mode[0] == 'r') return nullptr;
  return std::fopen(movie.filePath.c_str(), mode);
}

void WriteRecord(FILE* f, KeyIndex k, int32_t stamp) {
  unsigned char bytes[5] = {static_cast<unsigned char>(k)};
  uint32_t s = static_cast<uint32_t>(stamp);
  for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<unsigned char>(s >> (8 * i));
  std::fwrite(bytes, 1, sizeof bytes, f);
}

void SwitchOffIfOn() {
  if (PowerState == PowerOn) EnqueueKey(KiPower);
}

void Record() {
  if (movie.state == MoviePlaying) return;
  if (movie.state == MovieIdle) {
    if (MovieFileExists() && !CurrentPlatform().AskYesNo(kWarning, kDeleteQuestion)) return;
    RemoveMovieFile();
    SwitchOffIfOn();  // queued before recording begins, so it is not recorded
  }
  movie.state = movie.state == MovieIdle ? MovieRecording : MovieIdle;
  movie.movieTick = 0;
  CurrentPlatform().SetMenuCheck(CmdMovieRecord, movie.state == MovieRecording);
}

void Play() {
  if (movie.state == MovieRecording) return;
  if (movie.state == MovieIdle && !MovieFileExists()) {
    CurrentPlatform().ShowError(kWarning, kNotFound);
    return;
  }
  SwitchOffIfOn();
  movie.state = movie.state == MovieIdle ? MoviePlaying : MovieIdle;
  movie.movieTick = 0;
  movie.playbackPosition = 0;
  movie.pendingStamp = 0;
  CurrentPlatform().SetMenuCheck(CmdMoviePlay, movie.state == MoviePlaying);
}

void Delete() {
  if (movie.state != MovieIdle) return;
  if (!MovieFileExists()) return;
  if (!CurrentPlatform().AskYesNo(kWarning, kDeleteQuestion)) return;
  RemoveMovieFile();
}
}  // namespace

void MovieRecordHook(KeyIndex k) {
  if (movie.state != MovieRecording) return;
  FILE* f = std::fopen(movie.filePath.c_str(), "ab");
  if (!f) return;  // the key is lost from the recording, but still queued
  WriteRecord(f, k, movie.movieTick);
  std::fclose(f);
}

void MoviePlaybackStep() {
  if (movie.movieTick < INT32_MAX) movie.movieTick += 1;  // stops at the top instead of wrapping
  // A pass starts with the instrument off, as its recording did: while the power key of the last
  // pass (or of "&Play") is still unwinding the firmware, the pass waits.
  if (movie.state == MoviePlaying && movie.playbackPosition == 0 && PowerState != PowerOff) {
    movie.movieTick = 0;
    return;
  }
  if (movie.state != MoviePlaying || movie.movieTick < movie.pendingStamp) return;
  bool fed = movie.playbackPosition != 0 && movie.pendingKey >= 0;
  if (fed) EnqueueKey(movie.pendingKey);
  FILE* f = OpenMovie("rb");
  if (!f) return;  // tried again at the next step
  int key = -1;
  unsigned char stamp[4];
  bool whole = false;
  if (std::fseek(f, movie.playbackPosition, SEEK_SET) == 0) {
    key = std::fgetc(f);
    whole = key != EOF && std::fread(stamp, 1, 4, f) == 4;
  }
  if (whole) {
    movie.pendingKey = key;
    movie.pendingStamp = static_cast<int32_t>(stamp[0] | stamp[1] << 8 | stamp[2] << 16 |
                                              static_cast<uint32_t>(stamp[3]) << 24);
    movie.playbackPosition = std::ftell(f);
  } else if (fed) {
    // The last key was fed in this very step: the switch-off waits one step, so that the firmware
    // reads that key before the power key's unwind sequence replaces the queue.
    movie.pendingKey = -1;
  } else if (movie.playbackPosition != 0) {
    // The end of the movie (or a cut-off last record): switch off and start again.
    movie.playbackPosition = 0;
    movie.movieTick = 0;
    movie.pendingStamp = 0;
    movie.passesCompleted += 1;
    SwitchOffIfOn();
  }
  std::fclose(f);
}

std::string MovieRecordsProblem(std::istream& in, size_t* record) {
  constexpr int64_t kTicksPerHour = 3600 * 20;
  *record = 0;
  int64_t previous = 0;
  unsigned char r[5];
  // Record by record, so that a huge file is never held whole; a cut-off last record ends the
  // movie, as on the desktop.
  while (in.read(reinterpret_cast<char*>(r), sizeof r)) {
    ++*record;
    int64_t stamp =
        static_cast<int32_t>(r[1] | r[2] << 8 | r[3] << 16 | static_cast<uint32_t>(r[4]) << 24);
    if (stamp < previous)
      return "stamp " + std::to_string(stamp) + " goes back from " + std::to_string(previous);
    if (stamp - previous > kLongestMovieGapTicks)
      return "stamp " + std::to_string(stamp) + " comes " +
             std::to_string((stamp - previous + kTicksPerHour - 1) / kTicksPerHour) +
             " h after the one before (at most 1000 h)";
    previous = stamp;
  }
  if (*record == 0) return "not a movie file: it holds no 5-byte key record";
  if (in.bad()) return "cannot read the movie";
  return "";
}

bool MovieIsPlaying() {
  return movie.state == MoviePlaying;
}

void MovieCommand(int command) {
  switch (command) {
    case CmdMovieRecord:
      Record();
      break;
    case CmdMoviePlay:
      Play();
      break;
    case CmdMovieDelete:
      Delete();
      break;
    default:
      break;
  }
}

void ResetMovieState() {
  movie = {};
  movie.state = MovieIdle;
}
