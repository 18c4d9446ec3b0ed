// The key movie: records every queued key with its time into a file and plays it back in a loop.
#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

#include "host/keys.h"

enum MovieStateValue : int32_t { MovieIdle = 0, MovieRecording = 1, MoviePlaying = 2 };

inline constexpr const char* kDefaultMovieFile = "KORVANmv.dat";

struct MovieRecord {
  MovieStateValue state;
  int32_t movieTick;      // +1 on every 50 ms timer, in every state
  long playbackPosition;  // byte offset of the next unread record, 0 = at the beginning
  KeyIndex pendingKey;
  int32_t pendingStamp;
  int32_t passesCompleted;  // how often playback reached the end of the movie
  // The movie file; "KORVANmv.dat" in the current directory unless a runner names another.
  std::string filePath = kDefaultMovieFile;
};
extern MovieRecord movie;

void MovieRecordHook(KeyIndex k);  // called by KeyButtonEvent before the queue is tested
void MoviePlaybackStep();          // called on every 50 ms timer after the tick count
bool MovieIsPlaying();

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
