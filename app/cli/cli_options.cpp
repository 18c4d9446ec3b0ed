/*
 * Turns korvan-cli's argument list into a CliCommand: either an exit carrying text for standard
 * output or a usage error, or a RunOptions to run. ParseCliArguments walks the arguments once. It
 * looks each name up in kOptions to learn whether it takes a value, then stores that value in a
 * copy of the caller's defaults. --help, --keys, --version and --lines end the parse at once, and
 * --line is loaded while parsing. After the loop, LineOptionsDone and the cross-option checks work
 * from the `given` map of names seen. The help and key texts are built from the script command
 * table and the key table, so they follow those tables.
 */
#include "app/cli/cli_options.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

#include "host/headless/key_script.h"
#include "host/headless/printable.h"
#include "host/keys.h"
#include "host/languages.h"
#include "host/line_file/line_file.h"

namespace {
// CliHelp prints this first, before the generated command list and kScriptHelp. Nothing ties this
// text to kOptions, so an option added there needs its line here as well.
const char* const kOptionsHelp =
    "usage: korvan-cli [--script FILE|-] [--movie FILE|--tour [--loops N]]\n"
    "                  [--locale en|ru|de|it|sk|other] [--clock \"YYYY-MM-DD hh:mm:ss\"]\n"
    "                  [--shot FILE.png] [--scale N] [--gif FILE.gif] [--text]\n"
    "                  [--monkey N [--seed S]] [--usb DIR] [--memory FILE]\n"
    "                  [--line FILE|PRESET] [--lines] [--print-line]\n"
    "                  [--keys] [--help] [--version]\n"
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
    "  --usb DIR       the USB stick is this folder: DATA TRANSFER writes reports and setups\n"
    "                  into DIR/KORVAN/RESULT and DIR/KORVAN/SETUP and reads setups from there\n"
    "  --memory FILE   keep the instrument's memory in FILE: read at the start when it exists,\n"
    "                  written back at the end\n"
    "  --keys          print every key name of the scripts with its instrument key\n"
    "  --line L        measure a virtual line: a line file (TOML), a preset's name, or\n"
    "                  exercise:SEED for a hidden fault (--print-line reveals it); without\n"
    "                  it every measurement gives the demonstration values\n"
    "  --lines         list the presets          --print-line  print the --line as a line file\n"
    "                  (a --movie plays on the line noted beside it, FILE.line, without --line)\n"
    "  --help          print this help          --version   print the version\n"
    "\n";

// Closes the help text after the generated command list. Of the exit statuses named here, this
// file itself produces only 0 and 2.
const char* const kScriptHelp =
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
    "  korvan-cli --tour --gif tour.gif --scale 2\n"
    "\n"
    "man korvan-cli tells the whole key-script language, with examples.\n";

// The key-script commands, one line each, from the language's own table.
std::string ScriptCommandsHelp() {
  std::string text =
      "Key scripts (--script): one command per line, '#' starts a comment; after each key press\n"
      "300 ms of instrument time pass. The commands:\n";
  // One row per entry of the script language's own table, so a command added there appears in
  // --help with no change here.
  for (int i = 0; i < kScriptCommandFormCount; ++i) {
    const ScriptCommandForm& f = kScriptCommandForms[i];
    std::string form = std::string("  ") + f.form;
    // Pads each form to at least column 28, and always with at least two spaces before the
    // description. A 15-character form becomes 28 wide; a 30-character one becomes 32.
    form.resize(std::max<size_t>(form.size() + 2, 28), ' ');
    text += form + f.what + "\n";
  }
  text += "KEY is a key name, in any case:\n  " + ScriptKeyNames() +
          "\n(korvan-cli --keys shows which instrument key each is). DURATION is a number with\n"
          "ms, s, min or h: 300ms, 2s, 1.5s, 2min, 1h (at most 1000h).\n\n";
  return text;
}
}  // namespace

// Joins the parts in the order --help shows them: options, script commands, then script checks,
// exit status and examples. The tests count the example commands after "Examples:", so adding one
// changes that test.
std::string CliHelp() {
  return kOptionsHelp + ScriptCommandsHelp() + kScriptHelp;
}

std::string KeyNamesList() {
  std::string text = "key name  instrument key (digit it carries)\n";
  // One row per keyTable entry, with the name padded to at least 10 columns. The blank line that
  // starts the closing note marks the end of the table for readers of this output, such as the
  // key-list test.
  for (const KeyRecord& k : keyTable) {
    std::string name = k.scriptName;
    name.resize(std::max<size_t>(name.size() + 2, 10), ' ');
    text += name + k.legend + "\n";
  }
  text +=
      "\nA script may also name a digit 0-9 (or 'type 1500'): it presses the key that carries\n"
      "that digit. Key names are case-blind: DOWN is down.\n";
  return text;
}

namespace {

// Whether two paths name one file: the same path once "." and ".." and symbolic links are
// resolved, or (both existing) one file under two names.
bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  // For --script, "-" means standard input, so it never clashes with an output file, even when the
  // output is also named "-".
  if (a == "-" || b == "-") return false;  // standard input
  std::error_code error;
  // equivalent succeeds only when both paths exist and name one file, hard links included. When
  // either is missing it fails, and the lines below resolve both paths without needing them to
  // exist, so "out.img" and "./pics/../out.img" match before either is written.
  if (fs::equivalent(a, b, error)) return true;
  const fs::path ca = fs::weakly_canonical(fs::absolute(a, error), error);
  const fs::path cb = fs::weakly_canonical(fs::absolute(b, error), error);
  return !error && ca == cb;
}

// Accepts only plain decimal digits (no sign, space or empty text), then checks the inclusive
// range [min, max]. The 19-digit limit keeps v inside uint64_t: the largest 19-digit value,
// 9999999999999999999, is below 2^64 (about 1.8e19), so the loop cannot wrap. Leading zeros pass,
// so "007" is 7. On failure *value is left as it was.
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

// "other" maps to 0 without consulting the language table. Any other name must be found by
// LanguageByName, and the row's primaryLanguage becomes the stored id.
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

// The Gregorian rule: 2024 and 2000 are leap years; 2025 and 2100 are not.
bool LeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Nothing is for flags, which may repeat and refuse "=value". File is for paths, which may not be
// empty. Value is for text checked by the option's own parser below.
enum class Takes { Nothing, File, Value };

struct OptionSpec {
  const char* name;
  Takes takes;
  const char* needs;  // what a missing or bad value is told: "takes ..."
};

// A name absent from this table is reported as unknown before any handling in ParseCliArguments is
// reached. FindOption searches it linearly, and each name occurs once.
const OptionSpec kOptions[] = {
    {"--help", Takes::Nothing, ""},
    {"--version", Takes::Nothing, ""},
    {"--text", Takes::Nothing, ""},
    {"--tour", Takes::Nothing, ""},
    {"--keys", Takes::Nothing, ""},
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
    {"--usb", Takes::File, "a folder name"},
    {"--memory", Takes::File, "a file name"},
    // The virtual line.
    {"--line", Takes::File, "a line file or a preset (--lines lists them)"},
    {"--lines", Takes::Nothing, ""},
    {"--print-line", Takes::Nothing, ""},
};

// Exact, case-sensitive match. The "-h" alias is mapped to "--help" before this lookup.
const OptionSpec* FindOption(const std::string& name) {
  for (const OptionSpec& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

// Status 2 and a message of exactly two lines: the problem, then the hint. The problem must
// therefore hold no newline of its own, which is why user text in it goes through Quoted.
CliCommand UsageError(const std::string& problem) {
  CliCommand c;
  c.action = CliCommand::Exit;
  c.exitCode = 2;
  c.err = "korvan-cli: " + problem + "\nTry 'korvan-cli --help'.\n";
  return c;
}

// Exit with the default status 0 and the text for standard output.
CliCommand Print(const std::string& text) {
  CliCommand c;
  c.action = CliCommand::Exit;
  c.out = text;
  return c;
}

// Puts user text in single quotes after PrintableExcerpt. The tests show that function escaping
// control bytes in \x1b form and shortening long text with "...".
std::string Quoted(const std::string& text) {
  // Appended rather than "'" + excerpt + "'", which GCC 12 at -O2 warns of falsely (-Wrestrict).
  std::string quoted = "'";
  quoted += PrintableExcerpt(text);
  quoted += '\'';
  return quoted;
}

// The virtual line: --lines lists the presets and exits; --line reads its file or preset at once,
// so that a bad line file is told before anything runs. True when the command ends here.
bool LineOption(const std::string& name, const std::string& value, RunOptions* options,
                CliCommand* command) {
  // --lines prints one row per preset, with the name padded to at least 20 columns, and ends the
  // parse with status 0 wherever it stands among the arguments.
  if (name == "--lines") {
    std::string list;
    for (const LinePreset& p : LinePresets()) {
      std::string padded = p.name;
      padded.resize(std::max<size_t>(padded.size() + 2, 20), ' ');
      list += padded + p.title + "\n";
    }
    *command = Print(list);
    return true;
  }
  if (name != "--line") return false;
  // LoadLine gets the raw value and itself tells a preset, an exercise and a file apart. Its error
  // already names the file and line, so it is passed on as it is, without the usage hint.
  const LineFileResult line = LoadLine(value);
  if (!line.ok) {
    command->action = CliCommand::Exit;
    command->exitCode = 2;
    command->err = line.error + "\n";
    return true;
  }
  // Returning false lets the parse continue. The loaded line stays in options, where --print-line
  // and the movie decision after the loop find it.
  options->line = line.line;
  return false;
}

bool LineOptionsDone(std::map<std::string, bool>& given, RunOptions& options, CliCommand* command) {
  // A movie plays on the line it was recorded on, unless --line says otherwise.
  if (given["--movie"] && !given["--line"]) {
    // ReadMovieLine looks for the line noted beside the movie. A failure with an empty error means
    // there is no such line, and the movie runs without one. A failure with text is a bad noted
    // file and ends with status 2.
    LineFileResult line = ReadMovieLine(options.moviePath);
    if (line.ok) {
      options.line = line.line;
    } else if (!line.error.empty()) {
      command->action = CliCommand::Exit;
      command->exitCode = 2;
      command->err = line.error + "\n";
      return true;
    }
  }
  // --print-line is acted on only here, after every argument, so it may come before or after
  // --line.
  if (!given["--print-line"]) return false;
  if (!options.line) {
    *command = UsageError("--print-line prints the line that --line selects");
    return true;
  }
  *command = Print(LineFileText(*options.line));
  return true;
}

}  // namespace

bool ParseClock(const std::string& s, LocalDateTime* t) {
  // Every field at full width: "2026-3-4 9:05:00" is refused rather than guessed.
  static const char kPattern[] = "dddd-dd-dd dd:dd:dd";
  // kPattern holds 19 characters plus its terminator, so sizeof minus 1 is the required length.
  // Each 'd' must be a digit and every other character must match exactly, so a 'T' separator,
  // missing seconds or a sign fails here.
  if (s.size() != sizeof kPattern - 1) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool digit = s[i] >= '0' && s[i] <= '9';
    if (kPattern[i] == 'd' ? !digit : s[i] != kPattern[i]) return false;
  }
  // std::stoi cannot throw here, since each field holds only the digits checked above, four at
  // most.
  auto field = [&](size_t at, size_t width) { return std::stoi(s.substr(at, width)); };
  LocalDateTime v = {field(0, 4),  field(5, 2),  field(8, 2),
                     field(11, 2), field(14, 2), field(17, 2)};
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (v.month < 1 || v.month > 12 || v.day < 1) return false;
  // Month and day are range-checked first, so kDays is indexed 0 to 11. February of a leap year
  // gets 29: 2024-02-29 passes, while 2025-02-29 and 2100-02-29 do not. The year itself is not
  // range-checked.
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
    // Only an argument starting with "--" is split, and at its first '='. "--gif=a=b.gif" gives
    // the name "--gif" and the value "a=b.gif", while a separate value such as "m=1.dat" is never
    // split.
    const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    // "-h" is the one short alias. An argument without '=' is looked up whole.
    const std::string name = arg == "-h" ? "--help" : arg.substr(0, equals);
    const OptionSpec* spec = FindOption(name);
    if (!spec) {
      // An argument not starting with '-', or a lone "-", is a stray operand. Anything else
      // starting with '-' is an unknown option.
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
      // Without '=', the next argument is the value whatever it looks like. "--scale --text" makes
      // "--text" the scale, which then fails as a bad number.
      value = arguments[++i];
    } else {
      return UsageError("option " + name + " needs " + spec->needs);
    }

    // These three return before the repeat check and before later arguments are read, so
    // "--scale=2 --help --bogus" still prints help. An error in an earlier argument still wins
    // over them.
    if (name == "--help") return Print(CliHelp());
    if (name == "--keys") return Print(KeyNamesList());
    if (name == "--version") return Print(std::string("korvan-cli ") + KORVAN_VERSION + "\n");
    // A repeated flag changes nothing; a value given twice would silently lose one of them.
    if (given[name] && spec->takes != Takes::Nothing)
      return UsageError("option " + name + " given more than once");
    given[name] = true;

    // Built for every option but used only by the value parsers below.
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
    } else if (name == "--usb") {
      options.usbPath = value;
    } else if (name == "--memory") {
      options.memoryPath = value;
    } else if (name == "--loops") {
      if (!ParseCount(value, 1, 1000000, &n)) return UsageError(bad);
      options.loops = static_cast<int>(n);
    } else if (name == "--scale") {
      if (!ParseCount(value, 1, 16, &n)) return UsageError(bad);
      options.scale = static_cast<int>(n);
    } else if (name == "--monkey") {
      // ParseCount writes straight into options, which is left untouched when the value is
      // refused.
      if (!ParseCount(value, 1, 100000000, &options.monkeyKeys)) return UsageError(bad);
    } else if (name == "--seed") {
      // --seed takes 0 to UINT64_MAX / 10, that is 1844674407370955161. Unlike the counts above, 0
      // is allowed.
      if (!ParseCount(value, 0, UINT64_MAX / 10, &options.seed)) return UsageError(bad);
    } else if (name == "--locale") {
      if (!LanguageId(value, &options.localeLanguage)) return UsageError(bad);
    } else if (name == "--clock") {
      if (!ParseClock(value, &options.clock)) return UsageError(bad);
    } else if (CliCommand line; LineOption(name, value, &options, &line)) {
      return line;
    }
  }
  // Runs once all arguments are in, so a --line anywhere in the list overrides the movie's noted
  // line.
  if (CliCommand line; LineOptionsDone(given, options, &line)) return line;

  const bool script = given["--script"], movie = given["--movie"], monkey = given["--monkey"],
             tour = given["--tour"];
  // The bools add as 0 or 1, so more than one of the three is refused. The message names the first
  // and the last present: script and movie give "--script and --movie", movie and tour give
  // "--movie and --tour", and all three give "--script and --tour".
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
  // a covers only the two outputs, and b every later entry. The pairs checked are therefore
  // shot/gif, shot/script, shot/movie, gif/script and gif/movie; script and movie already exclude
  // each other above. The message quotes the first option's spelling of the path.
  for (size_t a = 0; a < 2; ++a)
    for (size_t b = a + 1; b < std::size(files); ++b)
      if (given[files[a].first] && given[files[b].first] &&
          SameFile(*files[a].second, *files[b].second))
        return UsageError(std::string(files[a].first) + " and " + files[b].first +
                          " name the same file " + Quoted(*files[a].second));
  CliCommand command;
  command.options = options;
  // True when nothing feeds keys and nothing shows the result, so the caller can say what the bare
  // run did. --locale, --clock, --usb, --memory or --line alone leave it true.
  command.nothingToShow = !script && !movie && !tour && !monkey && !given["--shot"] &&
                          !given["--gif"] && !given["--text"];
  return command;
}
