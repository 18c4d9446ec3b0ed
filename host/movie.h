// The key movie: records every queued key with its time into a file and plays it back in a loop.
#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "host/keys.h"

enum MovieStateValue : int32_t { MovieIdle = 0, MovieRecording = 1, MoviePlaying = 2 };
// Where playback reads its records: the movie file, the tour built into the program, or a movie
// a runner read whole from its file before playing it (PlayLoadedMovie).
enum MovieSource : int32_t { MovieFromFile = 0, MovieBuiltIn = 1, MovieLoaded = 2 };

inline constexpr const char* kDefaultMovieFile = "KORVANmv.dat";

struct MovieRecord {
  MovieStateValue state;
  int32_t movieTick;      // +1 on every 50 ms timer, in every state
  long playbackPosition;  // byte offset of the next unread record, 0 = at the beginning
  KeyIndex pendingKey;
  int32_t pendingStamp;
  int32_t passesCompleted;  // how often playback reached the end of the movie
  MovieSource source;       // what "&Play" plays
  // The movie file; "KORVANmv.dat" in the current directory unless a runner names another.
  std::string filePath = kDefaultMovieFile;
  std::vector<unsigned char> loaded;  // MovieLoaded: the whole movie
};
extern MovieRecord movieRecord;

// The tour built into the program, in the movie file's format; a program registers it once at
// start (it is constant data and survives the resets). "&Play" plays the movie file when it
// exists and otherwise this tour; without one it reports the missing file.
void SetBuiltInMovie(const unsigned char* bytes, size_t size);
bool HasBuiltInMovie();
// Starts playback of the built-in tour as "&Play" does (switching the instrument off first),
// whether or not a movie file exists. Does nothing while recording or playing, or without a tour.
void PlayBuiltInMovie();

// Plays a movie that a runner read whole from its file (and checked) before the start, as "&Play"
// plays the file: from memory, so that the file may change or vanish meanwhile (korvan-demo's
// Record and Delete remove it) without stopping the run. Does nothing unless idle.
void PlayLoadedMovie(std::vector<unsigned char> bytes);

// Names the movie file that Play, Record and Delete use from now on (a runner's or the page's
// own, or the desktop's KORVANmv.dat again after an opened movie). Only while idle: while a movie
// records or plays, false, and its file stays the one it uses.
bool SetMovieFile(const std::string& path);

void MovieRecordHook(KeyIndex k);  // called by KeyButtonEvent before the queue is tested
void MoviePlaybackStep();          // called on every 50 ms timer after the tick count
bool MovieIsPlaying();
// Plays a movie file (filePath) or the built-in tour in a loop, as "&Play" does: from idle it
// switches the instrument off and starts; while another movie plays, that pass ends at once and
// the new movie starts with the instrument switched off, as every pass does. Does nothing while
// recording (false).
bool PlayMovie(MovieSource source, const std::string& filePath);

// Menu commands.
enum : int {
  CmdCopy = 90,
  CmdMovieDelete = 91,
  CmdMoviePlay = 92,
  CmdMovieRecord = 93,
  CmdDisplay = 97,
  CmdAbout = 98,
  CmdExit = 99
};
void MovieCommand(int command);

// The longest pause between two records (and before the first) that a runner accepts: 1000 hours
// in 50 ms ticks. The desktop plays any file; MovieTick stops at INT32_MAX instead of wrapping.
constexpr int64_t kLongestMovieGapTicks = 1000LL * 3600 * 20;
// Checks the records of a movie file for a runner: an empty string when every stamp follows the
// one before (the first follows 0) by 0 to kLongestMovieGapTicks, else what is wrong, naming the
// record (1-based) in *record.
std::string MovieRecordsProblem(std::istream& in, size_t* record);

void ResetMovieState();
