// The headless runner behind korvan-cli: a fresh instrument on virtual time, driven by a key
// script, a movie or a monkey, with pictures and the visible text as output.
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/key_script.h"
#include "host/languages.h"
#include "host/line_description.h"
#include "host/platform.h"

struct RunOptions {
  std::string scriptPath;  // "-" reads standard input
  // A script given as text instead of a file: its name for messages, and the directory that
  // expect-shot paths are relative to.
  std::optional<std::string> scriptText;
  std::string scriptName = "<script>";
  std::string scriptDirectory = ".";
  // expect-shot rewrites its picture instead of comparing (KORVAN_UPDATE_GOLDEN=1 for
  // korvan-cli); on a mismatch the actual and difference pictures go to shotOutputDirectory.
  bool updateGoldens = false;
  std::string shotOutputDirectory = ".";
  // For fuzzing: a script's pictures are made but never written to files: shot encodes its PNG
  // in memory, a failed expect-shot reports the difference without the actual and difference
  // pictures.
  bool writeScriptPictures = true;
  std::string moviePath;
  bool tour = false;  // play the built-in demonstration tour
  int loops = 1;      // passes of the movie or the tour
  int localeLanguage = LanguageByName("en")->primaryLanguage;
  LocalDateTime clock = {2000, 1, 1, 0, 0, 0};
  std::string shotPath;
  int scale = 1;
  std::string gifPath;
  bool printText = false;
  // The USB stick's folder (empty: the program has no stick) and the file that keeps the
  // instrument's memory between runs (empty: a fresh memory, nothing written).
  std::string usbPath;
  std::string memoryPath;
  uint64_t monkeyKeys = 0;
  uint64_t seed = 1;
  // The virtual line the instrument measures; none: the demonstration values.
  std::optional<LineDescription> line;
  // For tests and fuzzing: a script parsed already (named scriptName, in scriptDirectory), and the
  // instrument time after which the run ends as if its input had ended (0: no limit).
  const std::vector<ScriptCommand>* commands = nullptr;
  uint64_t timeLimitMs = 0;
  // For tests: records the keys a script presses into this movie file, as the desktop's recorder
  // does when started with the script.
  std::string recordMoviePath;
  // For tests: called on every 50 ms step while a movie or the tour plays, after the step.
  std::function<void()> onMovieStep;
  // For tests: the firmware wakes on every 50 ms tick, also on those it cannot tell from none
  // (which a run otherwise jumps over); nothing it shows may change.
  bool everyTick = false;
};

// Exit status: 0 ran and every expectation held; 1 an expectation failed; 2 bad input.
int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

// The visible text, one run per line: x TAB y TAB (* highlighted, - plain) TAB text.
std::string VisibleTextListing();
