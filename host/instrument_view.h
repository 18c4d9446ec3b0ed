// What a front end may know of the instrument that runs behind it: whether it is on, what the key
// movie does and with which file, the keys it has taken and the picture on its display. The
// backends (host/qt, host/web, host/headless) and the programs (app/) read the instrument only
// through these queries and change it only through the host-core calls (KeyButtonEvent,
// PcKeyDown, MenuCommand, PlayMovie, SetMovieFile, ConnectLine, ...); they never name a record
// (scripts/check_record_reads.py, ctest record_reads, keeps it so). Every query answers from the
// instrument as it is at the moment of asking; it may be asked at any time, also before a session
// starts or after it ended (then from what the reset or the run left).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/lcd.h"
#include "host/line_description.h"
#include "host/movie.h"
#include "host/power.h"

// PowerOff while the instrument is off; PowerOn from the power key that switches it on until the
// power key is pressed again; PowerStopping from that press until the firmware has unwound and
// the display has gone dark (then PowerOff).
PowerStateValue InstrumentPower();

// The key movie, as the menu commands and the runners left it.
struct MovieStatus {
  MovieStateValue state;  // idle, recording or playing
  // What plays while playing (the movie file, the built-in tour, a movie read whole); while idle
  // or recording, what played last (the file before anything played).
  MovieSource source;
  // The movie file: the one recorded to while recording, the one read while it plays, and the
  // one that Play, Record and Delete use next while idle.
  std::string file;
  int32_t passesCompleted;  // how often playback reached the end of a movie since the reset
  // 50 ms ticks since the recording, the playback or its present pass started (or the reset).
  int32_t tick;
};
MovieStatus CurrentMovie();

// How many key events the queue has taken since the reset: each key press, the power key's whole
// unwind sequence counted once; a key dropped because the queue was full does not count. Two
// answers differ exactly when a key was taken in between.
uint64_t KeyEventsTaken();
// Whether a key event waits that the firmware has not read yet. Never pumps.
bool KeyEventsWaiting();

// The displayed frame: DisplayShowsFrame() and DisplayedFrame() of host/power.h (declared there,
// beside the power state they follow, because the host core's screen text asks them too).

// The fault-location results saved on the connected line since it was connected, oldest first
// (empty without a line).
const std::vector<SavedFaultDistance>& SavedFaultDistances();
