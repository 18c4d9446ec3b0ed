/*
 * Turns the desktop program's arguments into a DesktopCommandLine: either a request to exit with a
 * code and text for standard output or error, or the choices to go on with. HelpOrVersion answers
 * --help, -h and --version, and TakeStandOptions takes the movie, tour and full-screen options out
 * of the list. WithoutQtOptions drops the options the Qt application object understands, and
 * CheckRemainingArguments rejects whatever is left apart from -d, --line and --check-display. The
 * last two functions build the messages for no display set and for a display that cannot be
 * opened.
 */
#include "host/qt/command_line.h"

#include <cerrno>
#include <cstring>
#include <fstream>

const char* const kDesktopHelp =
    "usage: korvan-demo [-d | --help | --version]\n"
    "       korvan-demo [--movie FILE | --tour] [--fullscreen] [--line FILE|PRESET]\n"
    "\n"
    "The front panel of the KORVAN fault locator bridge on the desktop, with the instrument's\n"
    "firmware running behind it. Press F12 or click the red key to switch it on; the keyboard\n"
    "help (Help > Keyboard) lists the PC keys of every instrument key.\n"
    "\n"
    "  -d          debug mode: a border around the display and a Copy command on the menu bar;\n"
    "              only when it is the whole command line\n"
    "  --help      print this help\n"
    "  --version   print the version\n"
    "  --line L    measure a virtual line: a line file (TOML) or a preset (korvan-cli --lines\n"
    "              lists them); the Line menu changes it\n"
    "  --check-display  open the display and exit: 0 when it works (scripts/demo.sh asks this)\n"
    "  --movie FILE     play a key movie at once, in a loop (as File > Movie > Play does)\n"
    "  --tour           play the built-in tour at once, in a loop\n"
    "  --fullscreen     the panel alone on the whole screen (View > Full Screen, F11);\n"
    "                   Esc or F11 leaves it\n"
    "\n"
    "File > Movie > Record writes the keys to KORVANmv.dat in the current directory.\n"
    "Qt's own options (-platform offscreen, -style fusion, ...) work as in every Qt program.\n"
    "korvan-cli runs the same firmware without a window.\n";

// Debug mode needs -d to be the only argument: with -d and anything else this is false, and
// CheckRemainingArguments then rejects -d with its own message.
bool DebugModeFromArguments(const std::vector<std::string>& argumentsAfterProgram) {
  return argumentsAfterProgram.size() == 1 && argumentsAfterProgram[0] == "-d";
}

DesktopCommandLine HelpOrVersion(const std::vector<std::string>& arguments) {
  DesktopCommandLine c;
  // The first of these found from the left decides; with '--version --help' the version is
  // printed, and other arguments are not looked at.
  for (const std::string& a : arguments) {
    if (a == "--help" || a == "-h") {
      c.action = DesktopCommandLine::Exit;
      c.out = kDesktopHelp;
      return c;
    }
    if (a == "--version") {
      c.action = DesktopCommandLine::Exit;
      c.out = std::string("korvan-demo ") + KORVAN_VERSION + "\n";
      return c;
    }
  }
  return c;
}

DesktopCommandLine CheckRemainingArguments(const std::vector<std::string>& remaining,
                                           bool debugMode) {
  DesktopCommandLine c;
  for (size_t i = 0; i < remaining.size(); ++i) {
    const std::string& a = remaining[i];
    if (a == "-d" && debugMode) continue;
    // The virtual line: once, with a value.
    if ((a == "--line" && i + 1 < remaining.size()) || a.rfind("--line=", 0) == 0) {
      const std::string value = a == "--line" ? remaining[++i] : a.substr(7);
      if (!c.line.empty() || value.empty()) {
        c.action = DesktopCommandLine::Exit;
        c.exitCode = 2;
        c.err = "korvan-demo: --line takes one line file or preset\nTry 'korvan-demo --help'.\n";
        return c;
      }
      c.line = value;
      continue;
    }
    if (a == "--check-display") {
      c.checkDisplay = true;
      continue;
    }
    c.action = DesktopCommandLine::Exit;
    c.exitCode = 2;
    std::string shown;
    // At most 40 bytes are shown, control bytes and DEL as '?', with '...' when cut.
    for (unsigned char ch : a.substr(0, 40))
      shown += ch >= 0x20 && ch != 0x7f ? static_cast<char>(ch) : '?';
    if (a.size() > 40) shown += "...";
    c.err = a == "-d" ? "korvan-demo: -d selects debug mode only as the whole command line\n"
                      : "korvan-demo: unknown argument '" + shown + "'\n";
    c.err += "Try 'korvan-demo --help'.\n";
    return c;
  }
  return c;
}

namespace {
// takesValue tells whether the option consumes a value, either after '=' or as the next argument.
struct QtOption {
  const char* name;  // without its leading dash
  bool takesValue;
};
// QGuiApplication's and QApplication's command-line options.
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"reverse", false},
    {"session", true},         {"display", true},
    {"geometry", true},        {"name", true},
    {"title", true},           {"visual", true},
    {"style", true},           {"stylesheet", true},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"qmljsdebugger", true},
    {"testability", false},
};

const char* const kWithoutWindow = ": korvan-cli runs the instrument without a window\n";

// A value from the environment shown in a message: control bytes as '?', at most 40 bytes.
std::string Shown(const std::string& value) {
  std::string shown;
  for (unsigned char ch : value.substr(0, 40))
    shown += ch >= 0x20 && ch != 0x7f ? static_cast<char>(ch) : '?';
  return value.size() > 40 ? shown + "..." : shown;
}

DesktopCommandLine StandError(const std::string& problem) {
  DesktopCommandLine c;
  c.action = DesktopCommandLine::Exit;
  c.exitCode = 2;
  c.err = "korvan-demo: " + problem + "\nTry 'korvan-demo --help'.\n";
  return c;
}
}  // namespace

// On success arguments keeps everything else in its order; on an error the list is untouched,
// though stand may already hold values taken before it.
DesktopCommandLine TakeStandOptions(std::vector<std::string>* arguments, StandOptions* stand) {
  std::vector<std::string> left;
  bool movie = false;
  for (size_t i = 0; i < arguments->size(); ++i) {
    const std::string& a = (*arguments)[i];
    if (a == "--tour" || a == "--fullscreen") {
      // One reference serves both flags, so each may appear once.
      bool& flag = a == "--tour" ? stand->tour : stand->fullScreen;
      if (flag) return StandError("option " + a + " given more than once");
      flag = true;
    } else if (a == "--movie" || a.rfind("--movie=", 0) == 0) {
      if (movie) return StandError("option --movie given more than once");
      movie = true;
      if (a == "--movie") {
        if (i + 1 >= arguments->size()) return StandError("option --movie needs a file name");
        stand->moviePath = (*arguments)[++i];
      } else {
        // substr(8) drops '--movie='.
        stand->moviePath = a.substr(8);
      }
      if (stand->moviePath.empty()) return StandError("option --movie needs a file name");
    } else {
      left.push_back(a);
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (movie && stand->tour) return StandError("--movie and --tour exclude each other");
  if (movie) {
    // The movie file is only opened here to see that it can be read; the message gives its shown
    // name and the text for errno.
    std::ifstream file(stand->moviePath, std::ios::binary);
    if (!file) {
      // StandError only supplies the exit action and code 2; the text is replaced and has no help
      // hint.
      DesktopCommandLine c = StandError("");
      c.err = Shown(stand->moviePath) + ": " + std::strerror(errno) + "\n";
      return c;
    }
  }
  *arguments = std::move(left);
  return {};
}

std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& arguments,
                                          bool* platformGiven) {
  *platformGiven = false;
  std::vector<std::string> remaining;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // One or two leading dashes both name an option, so -platform and --platform match; an
    // argument without a dash gets an empty name, which matches no entry.
    std::string name = a.rfind("--", 0) == 0  ? a.substr(2)
                       : a.rfind('-', 0) == 0 ? a.substr(1)
                                              : "";
    const size_t equals = name.find('=');
    const bool inlineValue = equals != std::string::npos;
    if (inlineValue) name.resize(equals);
    const QtOption* option = nullptr;
    for (const QtOption& o : kQtOptions)
      if (name == o.name) option = &o;
    // Such an argument stays in the list: one that is not a Qt option, a flag given '=value', or a
    // valued option with nothing after it, as '-style' at the end.
    if (!option || (inlineValue && !option->takesValue) ||
        (option->takesValue && !inlineValue && i + 1 >= arguments.size())) {
      remaining.push_back(a);
      continue;
    }
    if (name == "platform") *platformGiven = true;
    // Drops the separate value too: '-platform offscreen' removes both words.
    if (option->takesValue && !inlineValue) ++i;
  }
  return remaining;
}

std::string NoDisplayLine(const DisplayEnvironment& e) {
  // Any platform choice or any non-empty display value means no complaint, shown as an empty
  // string.
  if (e.platformOption || !e.qpaPlatform.empty() || !e.display.empty() || !e.waylandDisplay.empty())
    return "";
  return std::string("korvan-demo: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)") +
         kWithoutWindow;
}

std::string DisplayNotOpenedLine(const DisplayEnvironment& e) {
  // An explicit platform names the window system; otherwise a Wayland display is named before
  // DISPLAY, through Shown.
  std::string what = !e.qpaPlatform.empty() || e.platformOption ? "the window system"
                     : !e.waylandDisplay.empty() ? "the display " + Shown(e.waylandDisplay)
                                                 : "the display " + Shown(e.display);
  return "korvan-demo: " + what + " cannot be opened" + kWithoutWindow;
}
