// Key scripts as key movies: what the movie recorder would write had a person pressed the
// script's keys at the script's times, recording from the start of the script. Only keys and time
// enter a movie; the script's checks and pictures (expect, shot, text) are for running it as a
// scenario and are left out.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/key_script.h"
#include "host/keys.h"

struct MovieKey {
  KeyIndex key;
  int32_t stamp;  // in 50 ms movie ticks from the start
  bool operator==(const MovieKey&) const = default;
};

constexpr uint64_t kMovieTickMs = 50;

struct CompiledMovie {
  std::vector<MovieKey> keys;
  std::optional<ScriptError> error;  // the script line that cannot become a movie
};

// Times follow the runner: a press lets 300 ms pass, a hold its duration and then 300 ms, a wait
// its duration. Every key lands on the 50 ms step it falls in. A wait at the end keeps the dark
// display that long: the movie ends with an ESC at that time, which the switched-off instrument
// ignores. Refused: a wait at the end of a script that leaves the instrument on, and a key more
// than 1000 hours after the one before (no runner plays such a movie).
CompiledMovie CompileScriptToMovie(const std::vector<ScriptCommand>& commands);

// The movie file's bytes: 5-byte records, key index and stamp (little-endian), no header.
std::string EncodeMovie(const std::vector<MovieKey>& keys);
// The records of movie bytes; a cut-off last record is dropped, as playback does.
std::vector<MovieKey> DecodeMovie(const std::string& bytes);
