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

// The arguments without Qt's own options (-platform NAME, -style NAME, -reverse, ..., also
// written with two dashes or as -name=value), so that the rest can be checked before the display
// is opened. *platformGiven tells whether -platform was among them.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& arguments,
                                          bool* platformGiven);

// Where the window would go, from the environment and the command line.
struct DisplayEnvironment {
  std::string display;          // DISPLAY
  std::string waylandDisplay;   // WAYLAND_DISPLAY
  std::string qpaPlatform;      // QT_QPA_PLATFORM
  bool platformOption = false;  // -platform on the command line
};
// The one line that says there is no display to open (and what runs without one), or "" when Qt
// may find one: no DISPLAY and no WAYLAND_DISPLAY, unless a platform was chosen explicitly.
std::string NoDisplayLine(const DisplayEnvironment& environment);
// The one line for a display that Qt could not open (a stale DISPLAY, a stopped X server).
std::string DisplayNotOpenedLine(const DisplayEnvironment& environment);

extern const char* const kDesktopHelp;
