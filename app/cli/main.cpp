// korvan-cli: the instrument's firmware on a headless host with virtual time.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

#include "app/cli/runner.h"

namespace {

constexpr const char* kUsage =
    "usage: korvan-cli [--script FILE|-] [--movie FILE [--loops N]] [--locale en|ru|de|it|other]\n"
    "                  [--clock \"YYYY-MM-DD hh:mm:ss\"] [--shot FILE.png] [--scale N]\n"
    "                  [--gif FILE.gif] [--text] [--monkey N --seed S] [--help] [--version]\n"
    "\n"
    "Runs the KORVAN fault locator bridge firmware without a window. Without --script or\n"
    "--movie it powers the instrument on, reaches the main menu and stops.\n"
    "  --script FILE   run a key script (\"-\": standard input)\n"
    "  --movie FILE    play a key movie as the desktop program does, --loops times (default 1)\n"
    "  --locale L      the PC locale's language (default: from the environment)\n"
    "  --clock T       the PC's local time at start (default: now)\n"
    "  --shot FILE     write the display at the end as PNG, enlarged --scale times\n"
    "  --gif FILE      record every displayed change as an animated GIF in instrument time\n"
    "  --text          print the visible text at the end: x, y, * or -, text\n"
    "  --monkey N      press N random keys (--seed S), checking the instrument at power-off\n"
    "A key script may check the display against a picture: 'expect-shot FILE.png' (path\n"
    "relative to the script). On a mismatch NAME.actual.png and NAME.diff.png (differing pixels\n"
    "in red) are written to the current directory and the script fails. With the environment\n"
    "variable KORVAN_UPDATE_GOLDEN=1 set, expect-shot rewrites its picture instead.\n"
    "Exit status: 0 ran and every expect held, 1 an expect failed, 2 bad usage or input.\n";

int LanguageId(const std::string& name) {
  if (name == "en") return 0x09;
  if (name == "ru") return 0x19;
  if (name == "de") return 0x07;
  if (name == "it") return 0x10;
  return 0x00;
}

// The language part of LC_ALL / LC_MESSAGES / LANG, as the PC locale would give it.
int LanguageFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return LanguageId(std::string(v).substr(0, 2));
  }
  return 0x09;
}

bool ParseClock(const std::string& s, LocalDateTime* t) {
  int n = 0;
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t->year, &t->month, &t->day, &t->hour,
                  &t->minute, &t->second, &n) != 6 ||
      n != static_cast<int>(s.size()))
    return false;
  return t->month >= 1 && t->month <= 12 && t->day >= 1 && t->day <= 31 && t->hour >= 0 &&
         t->hour <= 23 && t->minute >= 0 && t->minute <= 59 && t->second >= 0 && t->second <= 59;
}

LocalDateTime Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

bool ParseCount(const std::string& s, uint64_t max, uint64_t* value) {
  if (s.empty() || s.size() > 19) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v > max) return false;
  *value = v;
  return true;
}

int Usage(const std::string& message) {
  std::cerr << "korvan-cli: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  RunOptions options;
  options.localeLanguage = LanguageFromEnvironment();
  options.clock = Now();
  bool seedGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string v;
    uint64_t n = 0;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--version") {
      std::cout << "korvan-cli " << KORVAN_VERSION << "\n";
      return 0;
    } else if (arg == "--script") {
      if (!value(&options.scriptPath)) return Usage("--script needs a file");
    } else if (arg == "--movie") {
      if (!value(&options.moviePath)) return Usage("--movie needs a file");
    } else if (arg == "--loops") {
      if (!value(&v) || !ParseCount(v, 1000000, &n) || n == 0) return Usage("bad --loops");
      options.loops = static_cast<int>(n);
    } else if (arg == "--locale") {
      if (!value(&v)) return Usage("--locale needs a language");
      options.localeLanguage = LanguageId(v);
    } else if (arg == "--clock") {
      if (!value(&v) || !ParseClock(v, &options.clock))
        return Usage("--clock takes \"YYYY-MM-DD hh:mm:ss\"");
    } else if (arg == "--shot") {
      if (!value(&options.shotPath)) return Usage("--shot needs a file");
    } else if (arg == "--scale") {
      if (!value(&v) || !ParseCount(v, 16, &n) || n == 0) return Usage("--scale takes 1 to 16");
      options.scale = static_cast<int>(n);
    } else if (arg == "--gif") {
      if (!value(&options.gifPath)) return Usage("--gif needs a file");
    } else if (arg == "--text") {
      options.printText = true;
    } else if (arg == "--monkey") {
      if (!value(&v) || !ParseCount(v, 100000000, &options.monkeyKeys))
        return Usage("bad --monkey");
    } else if (arg == "--seed") {
      if (!value(&v) || !ParseCount(v, UINT64_MAX / 10, &options.seed)) return Usage("bad --seed");
      seedGiven = true;
    } else {
      return Usage("unknown argument '" + arg + "'");
    }
  }
  if (!options.scriptPath.empty() && !options.moviePath.empty())
    return Usage("--script and --movie exclude each other");
  if (options.monkeyKeys > 0 && (!options.scriptPath.empty() || !options.moviePath.empty()))
    return Usage("--monkey runs alone");
  if (options.monkeyKeys > 0 && !seedGiven)
    options.seed = static_cast<uint64_t>(std::time(nullptr));
  if (const char* update = std::getenv("KORVAN_UPDATE_GOLDEN"); update && *update)
    options.updateGoldens = true;
  return RunHeadless(options, std::cout, std::cerr);
}
