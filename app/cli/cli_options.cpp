#include "app/cli/cli_options.h"

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

#include "host/headless/printable.h"
#include "host/languages.h"

const char* const kCliHelp =
    "usage: korvan-cli [--script FILE|-] [--movie FILE|--tour [--loops N]]\n"
    "                  [--locale en|ru|de|it|sk|other] [--clock \"YYYY-MM-DD hh:mm:ss\"]\n"
    "                  [--shot FILE.png] [--scale N] [--gif FILE.gif] [--text]\n"
    "                  [--monkey N [--seed S]] [--help] [--version]\n"
    "\n"
    "Runs the KORVAN fault locator bridge firmware without a window, on virtual time. Without\n"
    "--script, --movie, --tour or --monkey it switches the instrument on, reaches the main menu\n"
    "and stops.\n"
    "Every option takes its value as \"--opt value\" or \"--opt=value\" and may be given once.\n"
    "\n"
    "  --script FILE   run a key script (\"-\": standard input)\n"
    "  --movie FILE    play a key movie as the desktop program does, --loops times (default 1)\n"
    "  --tour          play the demonstration tour built into the program (about three\n"
    "                  minutes), --loops times (default 1)\n"
    "  --locale L      the PC locale's language: en, ru, de, it, sk or other (default: from LANG)\n"
    "  --clock T       the PC's local time at start (default: now); the instrument's clock covers\n"
    "                  2000-2099 and starts at the nearest end for a year outside\n"
    "  --shot FILE     write the display at the end as PNG, enlarged --scale times (1-16);\n"
    "                  the script's own shot commands use the same scale\n"
    "  --gif FILE      record every displayed change as an animated GIF in instrument time\n"
    "  --text          print the visible text at the end, one run per line:\n"
    "                  x TAB y TAB * (highlighted) or - TAB text\n"
    "  --monkey N      press N (1 or more) random keys, checking the instrument at every\n"
    "                  power-off; --seed S repeats a run (default: from the time)\n"
    "  --help          print this help          --version   print the version\n"
    "\n"
    "A key script may check the display against a picture: 'expect-shot FILE.png' (path\n"
    "relative to the script). On a mismatch NAME.actual.png and NAME.diff.png (differing pixels\n"
    "in red) are written to the current directory and the script fails. With the environment\n"
    "variable KORVAN_UPDATE_GOLDEN=1 set, expect-shot rewrites its picture instead.\n"
    "\n"
    "Exit status: 0 ran and every expect held, 1 an expect failed, 2 bad usage or input.\n"
    "\n"
    "Examples:\n"
    "  # a screenshot of the DMM TESTS menu, twice the size\n"
    "  printf 'power\\nwait 3s\\ndown\\ndown\\nenter\\n' | korvan-cli --script - --shot dmm.png "
    "--scale 2\n"
    "  # an animated GIF of a key script\n"
    "  korvan-cli --script tour.keys --gif tour.gif\n"
    "  # one pass of a movie recorded with korvan-demo (File > Movie > Record) as a GIF\n"
    "  korvan-cli --movie KORVANmv.dat --loops 1 --gif movie.gif\n"
    "  # the built-in tour as a GIF, twice the size\n"
    "  korvan-cli --tour --gif tour.gif --scale 2\n";

namespace {

// Whether two paths name one file: the same path once "." and ".." and symbolic links are
// resolved, or (both existing) one file under two names.
bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  if (a == "-" || b == "-") return false;  // standard input
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path ca = fs::weakly_canonical(fs::absolute(a, error), error);
  const fs::path cb = fs::weakly_canonical(fs::absolute(b, error), error);
  return !error && ca == cb;
}

bool ParseCount(const std::string& s, uint64_t min, uint64_t max, uint64_t* value) {
  if (s.empty() || s.size() > 19) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v < min || v > max) return false;
  *value = v;
  return true;
}

bool LanguageId(const std::string& name, int* id) {
  if (name == "other") {
    *id = 0;
    return true;
  }
  const LanguageRow* row = LanguageByName(name);
  if (!row) return false;
  *id = row->primaryLanguage;
  return true;
}

bool LeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

enum class Takes { Nothing, File, Value };

struct OptionSpec {
  const char* name;
  Takes takes;
  const char* needs;  // what a missing or bad value is told: "takes ..."
};

const OptionSpec kOptions[] = {
    {"--help", Takes::Nothing, ""},
    {"--version", Takes::Nothing, ""},
    {"--text", Takes::Nothing, ""},
    {"--tour", Takes::Nothing, ""},
    {"--script", Takes::File, "a file name or -"},
    {"--movie", Takes::File, "a file name"},
    {"--shot", Takes::File, "a file name"},
    {"--gif", Takes::File, "a file name"},
    {"--loops", Takes::Value, "a number from 1 to 1000000"},
    {"--scale", Takes::Value, "a number from 1 to 16"},
    {"--monkey", Takes::Value, "a number of keys from 1 to 100000000"},
    {"--seed", Takes::Value, "a number"},
    {"--locale", Takes::Value, "en, ru, de, it, sk or other"},
    {"--clock", Takes::Value, "a date and time \"YYYY-MM-DD hh:mm:ss\" that exists"},
};

const OptionSpec* FindOption(const std::string& name) {
  for (const OptionSpec& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

CliCommand UsageError(const std::string& problem) {
  CliCommand c;
  c.action = CliCommand::Exit;
  c.exitCode = 2;
  c.err = "korvan-cli: " + problem + "\nTry 'korvan-cli --help'.\n";
  return c;
}

CliCommand Print(const std::string& text) {
  CliCommand c;
  c.action = CliCommand::Exit;
  c.out = text;
  return c;
}

std::string Quoted(const std::string& text) {
  // Appended rather than "'" + excerpt + "'", which GCC 12 at -O2 warns of falsely (-Wrestrict).
  std::string quoted = "'";
  quoted += PrintableExcerpt(text);
  quoted += '\'';
  return quoted;
}

}  // namespace

bool ParseClock(const std::string& s, LocalDateTime* t) {
  // Every field at full width: "2026-3-4 9:05:00" is refused rather than guessed.
  static const char kPattern[] = "dddd-dd-dd dd:dd:dd";
  if (s.size() != sizeof kPattern - 1) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool digit = s[i] >= '0' && s[i] <= '9';
    if (kPattern[i] == 'd' ? !digit : s[i] != kPattern[i]) return false;
  }
  auto field = [&](size_t at, size_t width) { return std::stoi(s.substr(at, width)); };
  LocalDateTime v = {field(0, 4),  field(5, 2),  field(8, 2),
                     field(11, 2), field(14, 2), field(17, 2)};
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (v.month < 1 || v.month > 12 || v.day < 1) return false;
  const int days = kDays[v.month - 1] + (v.month == 2 && LeapYear(v.year) ? 1 : 0);
  if (v.day > days || v.hour > 23 || v.minute > 59 || v.second > 59) return false;
  *t = v;
  return true;
}

CliCommand ParseCliArguments(const std::vector<std::string>& arguments,
                             const RunOptions& defaults) {
  RunOptions options = defaults;
  std::map<std::string, bool> given;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg == "-h" ? "--help" : arg.substr(0, equals);
    const OptionSpec* spec = FindOption(name);
    if (!spec) {
      if (arg.empty() || arg[0] != '-' || arg == "-")
        return UsageError("unexpected argument " + Quoted(arg));
      return UsageError("unknown option " + Quoted(name));
    }
    std::string value;
    if (spec->takes == Takes::Nothing) {
      if (equals != std::string::npos) return UsageError("option " + name + " takes no value");
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      return UsageError("option " + name + " needs " + spec->needs);
    }

    if (name == "--help") return Print(kCliHelp);
    if (name == "--version") return Print(std::string("korvan-cli ") + KORVAN_VERSION + "\n");
    // A repeated flag changes nothing; a value given twice would silently lose one of them.
    if (given[name] && spec->takes != Takes::Nothing)
      return UsageError("option " + name + " given more than once");
    given[name] = true;

    const std::string bad = "option " + name + " takes " + spec->needs + ", not " + Quoted(value);
    if (spec->takes == Takes::File && value.empty())
      return UsageError("option " + name + " needs " + spec->needs + ", not an empty one");
    uint64_t n = 0;
    if (name == "--text") {
      options.printText = true;
    } else if (name == "--tour") {
      options.tour = true;
    } else if (name == "--script") {
      options.scriptPath = value;
    } else if (name == "--movie") {
      options.moviePath = value;
    } else if (name == "--shot") {
      options.shotPath = value;
    } else if (name == "--gif") {
      options.gifPath = value;
    } else if (name == "--loops") {
      if (!ParseCount(value, 1, 1000000, &n)) return UsageError(bad);
      options.loops = static_cast<int>(n);
    } else if (name == "--scale") {
      if (!ParseCount(value, 1, 16, &n)) return UsageError(bad);
      options.scale = static_cast<int>(n);
    } else if (name == "--monkey") {
      if (!ParseCount(value, 1, 100000000, &options.monkeyKeys)) return UsageError(bad);
    } else if (name == "--seed") {
      if (!ParseCount(value, 0, UINT64_MAX / 10, &options.seed)) return UsageError(bad);
    } else if (name == "--locale") {
      if (!LanguageId(value, &options.localeLanguage)) return UsageError(bad);
    } else if (name == "--clock") {
      if (!ParseClock(value, &options.clock)) return UsageError(bad);
    }
  }

  const bool script = given["--script"], movie = given["--movie"], monkey = given["--monkey"],
             tour = given["--tour"];
  if (script + movie + tour > 1)
    return UsageError(std::string("--") + (script ? "script" : "movie") + " and --" +
                      (tour ? "tour" : "movie") + " exclude each other");
  if (monkey && (script || movie || tour))
    return UsageError("--monkey runs alone, without --script, --movie or --tour");
  if (given["--loops"] && !movie && !tour)
    return UsageError("--loops counts the passes of a --movie or the --tour");
  if (given["--seed"] && !monkey) return UsageError("--seed needs --monkey");
  // Two outputs into one file would leave one glued to the other (or the later one alone), and
  // an output over an input would destroy it.
  const std::pair<const char*, const std::string*> files[] = {{"--shot", &options.shotPath},
                                                              {"--gif", &options.gifPath},
                                                              {"--script", &options.scriptPath},
                                                              {"--movie", &options.moviePath}};
  for (size_t a = 0; a < 2; ++a)
    for (size_t b = a + 1; b < std::size(files); ++b)
      if (given[files[a].first] && given[files[b].first] &&
          SameFile(*files[a].second, *files[b].second))
        return UsageError(std::string(files[a].first) + " and " + files[b].first +
                          " name the same file " + Quoted(*files[a].second));
  CliCommand command;
  command.options = options;
  command.nothingToShow = !script && !movie && !tour && !monkey && !given["--shot"] &&
                          !given["--gif"] && !given["--text"];
  return command;
}
