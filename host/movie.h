// The key movie: records every queued key with its time into a file and plays it back in a loop.
#pragma once
#include <cstdint>
#include <string>

#include "host/keys.h"

enum MovieStateValue : int32_t { MovieIdle = 0, MovieRecording = 1, MoviePlaying = 2 };

struct MovieRecord {
  MovieStateValue state;
  int32_t movieTick;      // +1 on every 50 ms timer, in every state
  long playbackPosition;  // byte offset of the next unread record, 0 = at the beginning
  KeyIndex pendingKey;
  int32_t pendingStamp;
  int32_t passesCompleted;  // how often playback reached the end of the movie
};
extern MovieRecord movie;

// The movie file; "KORVANmv.dat" in the current directory unless a runner names another.
extern std::string movieFilePath;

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

void ResetMovieState();
