// The desktop program's command line.
#pragma once
#include <string>
#include <vector>

// Debug mode (a bordered display and the "&Copy" command) is on only when the whole command line
// is exactly "-d": one argument, nothing before or after it, not even a blank.
bool DebugModeFromArguments(const std::vector<std::string>& argumentsAfterProgram);

// What the command line asks for besides running the front panel.
struct DesktopCommandLine {
  enum Action { Run, Exit } action = Run;
  int exitCode = 0;
  std::string out, err;       // printed before exiting
  bool checkDisplay = false;  // Run: open the display, then exit 0 (scripts/demo.sh asks this)
  std::string line;           // Run: --line FILE|PRESET, the virtual line to connect ("" none)
};

// Looks only for --help, -h and --version, which must work without any display: called before
// the window system is opened.
DesktopCommandLine HelpOrVersion(const std::vector<std::string>& argumentsAfterProgram);

// Checks what is left once Qt has taken its own options (-platform, -style, ...) out:
// --check-display, --line FILE|PRESET (or --line=...), or the exact "-d" of debug mode.
// Anything else is a usage error (exit 2).
DesktopCommandLine CheckRemainingArguments(const std::vector<std::string>& remaining,
                                           bool debugMode);

// What a stand asks for on the command line: a movie or the tour playing at once, and full screen.
// --movie FILE (or --movie=FILE), --tour and --fullscreen, each at most once; --movie and --tour
// exclude each other, and the movie file must be readable.
struct StandOptions {
  std::string moviePath;  // empty: no movie
  bool tour = false;
  bool fullScreen = false;
};
// Takes the stand's options out of the arguments (what is left goes to CheckRemainingArguments).
// A problem comes back as an Exit with the message and exit code 2.
DesktopCommandLine TakeStandOptions(std::vector<std::string>* arguments, StandOptions* stand);

extern const char* const kDesktopHelp;
