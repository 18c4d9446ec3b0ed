#include "host/movie.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <system_error>

#include "host/key_queue.h"
#include "host/platform.h"
#include "host/power.h"

MovieRecord movieRecord;

namespace {
const unsigned char* builtInBytes = nullptr;
size_t builtInSize = 0;

constexpr const char* kWarning = "Warning";
constexpr const char* kDeleteQuestion = "Delete existing movie?";
constexpr const char* kNotFound = "Movie not found.";

// Only a regular file counts as a movie: a directory or a device of that name does not.
bool MovieFileExists() {
  struct stat st;
  return stat(movieRecord.filePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void RemoveMovieFile() {
  if (MovieFileExists()) std::remove(movieRecord.filePath.c_str());
}

FILE* OpenMovie(const char* mode) {
  if (!MovieFileExists() && mode[0] == 'r') return nullptr;
  return std::fopen(movieRecord.filePath.c_str(), mode);
}

bool WriteRecord(FILE* f, KeyIndex k, int32_t stamp) {
  unsigned char bytes[5] = {static_cast<unsigned char>(k)};
  uint32_t s = static_cast<uint32_t>(stamp);
  for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<unsigned char>(s >> (8 * i));
  return std::fwrite(bytes, 1, sizeof bytes, f) == sizeof bytes;
}

void SwitchOffIfOn() {
  if (powerRecord.state == PowerOn) EnqueueKey(KiPower);
}

void Record() {
  if (movieRecord.state == MoviePlaying) return;
  if (movieRecord.state == MovieIdle) {
    if (MovieFileExists() && !CurrentPlatform().AskYesNo(kWarning, kDeleteQuestion)) return;
    RemoveMovieFile();
    SwitchOffIfOn();  // queued before recording begins, so it is not recorded
  }
  movieRecord.state = movieRecord.state == MovieIdle ? MovieRecording : MovieIdle;
  movieRecord.movieTick = 0;
  CurrentPlatform().SetMenuCheck(CmdMovieRecord, movieRecord.state == MovieRecording);
}

void StartOrStopPlaying() {
  SwitchOffIfOn();
  movieRecord.state = movieRecord.state == MovieIdle ? MoviePlaying : MovieIdle;
  movieRecord.movieTick = 0;
  movieRecord.playbackPosition = 0;
  movieRecord.pendingStamp = 0;
  CurrentPlatform().SetMenuCheck(CmdMoviePlay, movieRecord.state == MoviePlaying);
}

void Play() {
  if (movieRecord.state == MovieRecording) return;
  if (movieRecord.state == MovieIdle) {
    if (MovieFileExists()) {
      movieRecord.source = MovieFromFile;
    } else if (HasBuiltInMovie()) {
      movieRecord.source = MovieBuiltIn;
    } else {
      CurrentPlatform().ShowError(kWarning, kNotFound);
      return;
    }
  }
  StartOrStopPlaying();
}

// Fetches the 5 bytes of the record at position from the movie that plays: false at its end (or
// before a cut-off record), and *readable false when the movie file cannot be opened now. The
// two sources differ in this alone.
bool FetchRecordBytes(long position, unsigned char r[5], bool* readable) {
  *readable = true;
  if (position < 0) return false;
  if (movieRecord.source == MovieBuiltIn || movieRecord.source == MovieLoaded) {
    const bool builtIn = movieRecord.source == MovieBuiltIn;
    const unsigned char* bytes = builtIn ? builtInBytes : movieRecord.loaded.data();
    const size_t size = builtIn ? builtInSize : movieRecord.loaded.size();
    if (static_cast<size_t>(position) + 5 > size) return false;
    std::copy(bytes + position, bytes + position + 5, r);
    return true;
  }
  FILE* f = OpenMovie("rb");
  if (!f) {
    *readable = false;
    return false;
  }
  const bool whole = std::fseek(f, position, SEEK_SET) == 0 && std::fread(r, 1, 5, f) == 5;
  std::fclose(f);
  return whole;
}

// Reads the record at the playback position: true with *key, *stamp and the position after it;
// false at the end of the movie (or before a cut-off record). *readable is false when the movie
// file cannot be opened now.
bool ReadRecordAt(long position, int* key, int32_t* stamp, long* after, bool* readable) {
  unsigned char r[5];
  if (!FetchRecordBytes(position, r, readable)) return false;
  *key = r[0];
  *stamp = static_cast<int32_t>(r[1] | r[2] << 8 | r[3] << 16 | static_cast<uint32_t>(r[4]) << 24);
  *after = position + 5;
  return true;
}

void Delete() {
  if (movieRecord.state != MovieIdle) return;
  if (!MovieFileExists()) return;
  if (!CurrentPlatform().AskYesNo(kWarning, kDeleteQuestion)) return;
  RemoveMovieFile();
}
}  // namespace

// The file is opened, appended to and closed for every key, so that what was recorded is on the
// disk at once. A record is written whole or not at all: when the append fails part-way (a full
// disk, a file size limit) the file is cut back to the records before it, so the movie recorded
// so far stays playable and later keys do not land out of step. Only that key is lost, as when
// the file cannot be opened. (A fresh copy renamed over the movie on every key would need the
// whole movie rewritten and synced per key press; cutting back one record is enough to keep the
// earlier keys.)
void MovieRecordHook(KeyIndex k) {
  if (movieRecord.state != MovieRecording) return;
  std::error_code error;
  uintmax_t size = std::filesystem::file_size(movieRecord.filePath, error);
  if (error) size = 0;  // not there yet
  if (size % 5 != 0) {
    // A record cut off by someone else: drop it, so that the next one starts in step.
    size -= size % 5;
    std::filesystem::resize_file(movieRecord.filePath, size, error);
    if (error) return;
  }
  FILE* f = std::fopen(movieRecord.filePath.c_str(), "ab");
  if (!f) return;  // the key is lost from the recording, but still queued
  bool whole = WriteRecord(f, k, movieRecord.movieTick);
  whole = std::fclose(f) == 0 && whole;
  if (!whole) std::filesystem::resize_file(movieRecord.filePath, size, error);
}

void MoviePlaybackStep() {
  if (movieRecord.movieTick < INT32_MAX)
    movieRecord.movieTick += 1;  // stops at the top instead of wrapping
  // A pass starts with the instrument off, as its recording did: while the power key of the last
  // pass (or of "&Play") is still unwinding the firmware, the pass waits.
  if (movieRecord.state == MoviePlaying && movieRecord.playbackPosition == 0 &&
      powerRecord.state != PowerOff) {
    movieRecord.movieTick = 0;
    return;
  }
  if (movieRecord.state != MoviePlaying || movieRecord.movieTick < movieRecord.pendingStamp) return;
  bool fed = movieRecord.playbackPosition != 0 && movieRecord.pendingKey >= 0;
  if (fed) EnqueueKey(movieRecord.pendingKey);
  int key = -1;
  int32_t stamp = 0;
  long after = 0;
  bool readable = true;
  if (ReadRecordAt(movieRecord.playbackPosition, &key, &stamp, &after, &readable)) {
    movieRecord.pendingKey = key;
    movieRecord.pendingStamp = stamp;
    movieRecord.playbackPosition = after;
  } else if (!readable) {
    return;  // tried again at the next step
  } else if (fed) {
    // The last key was fed in this very step: the switch-off waits one step, so that the firmware
    // reads that key before the power key's unwind sequence replaces the queue.
    movieRecord.pendingKey = -1;
  } else if (movieRecord.playbackPosition != 0) {
    // The end of the movie (or a cut-off last record): switch off and start again.
    movieRecord.playbackPosition = 0;
    movieRecord.movieTick = 0;
    movieRecord.pendingStamp = 0;
    movieRecord.passesCompleted += 1;
    SwitchOffIfOn();
  }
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

void SetBuiltInMovie(const unsigned char* bytes, size_t size) {
  builtInBytes = bytes;
  builtInSize = bytes ? size : 0;
}

bool HasBuiltInMovie() {
  return builtInSize >= 5;
}

void PlayBuiltInMovie() {
  if (movieRecord.state != MovieIdle || !HasBuiltInMovie()) return;
  movieRecord.source = MovieBuiltIn;
  StartOrStopPlaying();
}

bool PlayMovie(MovieSource source, const std::string& filePath) {
  if (movieRecord.state == MovieRecording) return false;
  if (source == MovieBuiltIn && !HasBuiltInMovie()) return false;
  movieRecord.source = source;
  if (source == MovieFromFile) movieRecord.filePath = filePath;
  if (movieRecord.state == MovieIdle) {
    StartOrStopPlaying();
  } else {
    // The pass that plays ends here, as at the end of a movie: off, then from the beginning.
    movieRecord.playbackPosition = 0;
    movieRecord.movieTick = 0;
    movieRecord.pendingStamp = 0;
    SwitchOffIfOn();
  }
  return true;
}

void PlayLoadedMovie(std::vector<unsigned char> bytes) {
  if (movieRecord.state != MovieIdle) return;
  movieRecord.loaded = std::move(bytes);
  movieRecord.source = MovieLoaded;
  StartOrStopPlaying();
}

bool SetMovieFile(const std::string& path) {
  if (movieRecord.state != MovieIdle) return false;
  movieRecord.filePath = path;
  return true;
}

bool MovieIsPlaying() {
  return movieRecord.state == MoviePlaying;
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
  movieRecord = {};
  movieRecord.state = MovieIdle;
}
