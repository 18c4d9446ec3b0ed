#include "host/qt/command_line.h"

const char* const kDesktopHelp =
    "usage: korvan-demo [-d | --line FILE|PRESET | --help | --version]\n"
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
