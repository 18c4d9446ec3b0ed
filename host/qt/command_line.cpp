#include "host/qt/command_line.h"

const char* const kDesktopHelp =
    "usage: korvan-demo [-d | --help | --version]\n"
    "\n"
    "The front panel of the KORVAN fault locator bridge on the desktop, with the instrument's\n"
    "firmware running behind it. Press F12 or click the red key to switch it on; the keyboard\n"
    "help (Help > Keyboard) lists the PC keys of every instrument key.\n"
    "\n"
    "  -d          debug mode: a border around the display and a Copy command on the menu bar;\n"
    "              only when it is the whole command line\n"
    "  --help      print this help\n"
    "  --version   print the version\n"
    "  --check-display  open the display and exit: 0 when it works (scripts/demo.sh asks this)\n"
    "\n"
    "File > Movie > Record writes the keys to KORVANmv.dat in the current directory.\n"
    "Qt's own options (-platform offscreen, -style fusion, ...) work as in every Qt program.\n"
    "korvan-cli runs the same firmware without a window.\n";

bool DebugModeFromArguments(const std::vector<std::string>& argumentsAfterProgram) {
  return argumentsAfterProgram.size() == 1 && argumentsAfterProgram[0] == "-d";
}

DesktopCommandLine HelpOrVersion(const std::vector<std::string>& arguments) {
  DesktopCommandLine c;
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
  for (const std::string& a : remaining) {
    if (a == "-d" && debugMode) continue;
    if (a == "--check-display") {
      c.checkDisplay = true;
      continue;
    }
    c.action = DesktopCommandLine::Exit;
    c.exitCode = 2;
    std::string shown;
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
}  // namespace

std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& arguments,
                                          bool* platformGiven) {
  *platformGiven = false;
  std::vector<std::string> remaining;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    std::string name = a.rfind("--", 0) == 0  ? a.substr(2)
                       : a.rfind('-', 0) == 0 ? a.substr(1)
                                              : "";
    const size_t equals = name.find('=');
    const bool inlineValue = equals != std::string::npos;
    if (inlineValue) name.resize(equals);
    const QtOption* option = nullptr;
    for (const QtOption& o : kQtOptions)
      if (name == o.name) option = &o;
    if (!option || (inlineValue && !option->takesValue) ||
        (option->takesValue && !inlineValue && i + 1 >= arguments.size())) {
      remaining.push_back(a);
      continue;
    }
    if (name == "platform") *platformGiven = true;
    if (option->takesValue && !inlineValue) ++i;
  }
  return remaining;
}

std::string NoDisplayLine(const DisplayEnvironment& e) {
  if (e.platformOption || !e.qpaPlatform.empty() || !e.display.empty() || !e.waylandDisplay.empty())
    return "";
  return std::string("korvan-demo: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)") +
         kWithoutWindow;
}

std::string DisplayNotOpenedLine(const DisplayEnvironment& e) {
  std::string what = !e.qpaPlatform.empty() || e.platformOption ? "the window system"
                     : !e.waylandDisplay.empty() ? "the display " + Shown(e.waylandDisplay)
                                                 : "the display " + Shown(e.display);
  return "korvan-demo: " + what + " cannot be opened" + kWithoutWindow;
}
