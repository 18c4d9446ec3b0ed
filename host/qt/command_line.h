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
};

// Looks only for --help, -h and --version, which must work without any display: called before
// the window system is opened.
DesktopCommandLine HelpOrVersion(const std::vector<std::string>& argumentsAfterProgram);

// Checks what is left once Qt has taken its own options (-platform, -style, ...) out:
// --check-display, or the exact "-d" of debug mode. Anything else is a usage error (exit 2).
DesktopCommandLine CheckRemainingArguments(const std::vector<std::string>& remaining,
                                           bool debugMode);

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
