/*
 * Checks ParseCliArguments and ParseClock from the outside. Each test builds an argument list,
 * parses it through Parse with a known seed default, and inspects the resulting CliCommand:
 * action, exit code, output texts and options. The usage errors share one table checked for their
 * two-line form. Other tests cover both value spellings, locales, the help and key listings,
 * calendar dates, and the virtual-line options, which read presets, temporary line files and a
 * movie's noted line file.
 */
#include "app/cli/cli_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/headless/key_script.h"
#include "host/keys.h"
#include "host/line_file/line_file.h"

namespace {

// A nonzero default seed lets a test see whether --seed replaced it: "--seed=0" gives 0, while
// leaving --seed out keeps 77.
CliCommand Parse(std::vector<std::string> arguments) {
  RunOptions defaults;
  defaults.seed = 77;
  return ParseCliArguments(arguments, defaults);
}

// Each case gives the arguments and a fragment the error must contain. Every case must end with
// Exit, status 2, empty standard output and exactly two newlines, so a problem text carrying a
// newline of its own would fail.
TEST(CliOptions, UsageErrorsAreOneLineNamingTheProblemAndTheHint) {
  struct Case {
    std::vector<std::string> arguments;
    const char* problem;
  };
  // 100000 characters, to check that Quoted shortens long input instead of echoing it in full.
  const std::string big(100000, 'z');
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"menu.keys"}, "unexpected argument 'menu.keys'"},
      {{"--script"}, "option --script needs a file name or -"},
      {{"--scale"}, "option --scale needs a number from 1 to 16"},
      {{"--scale", "0"}, "option --scale takes a number from 1 to 16, not '0'"},
      {{"--scale=17"}, "not '17'"},
      {{"--scale=-1"}, "not '-1'"},
      {{"--loops", "0", "--movie", "m.dat"}, "option --loops takes a number from 1 to 1000000"},
      {{"--monkey", "0"}, "option --monkey takes a number of keys from 1 to 100000000, not '0'"},
      {{"--seed", "x", "--monkey", "5"}, "option --seed takes a number, not 'x'"},
      {{"--locale", "fr"}, "option --locale takes en, ru, de, it, sk or other, not 'fr'"},
      {{"--text=yes"}, "option --text takes no value"},
      {{"--help=1"}, "option --help takes no value"},
      {{"--shot", ""}, "option --shot needs a file name, not an empty one"},
      {{"--gif="}, "option --gif needs a file name, not an empty one"},
      {{"--script", ""}, "option --script needs a file name or -, not an empty one"},
      {{"--movie="}, "option --movie needs a file name, not an empty one"},
      {{"--scale", "2", "--scale=3"}, "option --scale given more than once"},
      {{"--shot", "a.png", "--shot", "b.png"}, "option --shot given more than once"},
      {{"--script", "a", "--movie", "b"}, "--script and --movie exclude each other"},
      {{"--monkey", "5", "--script", "a"}, "--monkey runs alone"},
      {{"--tour", "--script", "a"}, "--script and --tour exclude each other"},
      {{"--movie", "m.dat", "--tour"}, "--movie and --tour exclude each other"},
      {{"--tour", "--monkey", "5"}, "--monkey runs alone"},
      {{"--tour=1"}, "option --tour takes no value"},
      {{"--loops", "2"}, "--loops counts the passes of a --movie"},
      {{"--seed", "2"}, "--seed needs --monkey"},
      {{"--clock", "2026-02-30 12:00:00"}, "option --clock takes a date and time"},
      // One file for two outputs, or an output over an input, however it is spelt.
      {{"--tour", "--gif", "out.img", "--shot", "out.img"},
       "--shot and --gif name the same file 'out.img'"},
      {{"--gif", "./pics/../out.img", "--shot", "out.img"}, "--shot and --gif name the same file"},
      {{"--script", "a.keys", "--shot", "./a.keys"}, "--shot and --script name the same file"},
      {{"--movie", "KORVANmv.dat", "--gif", "KORVANmv.dat"}, "--gif and --movie name the same"},
      // Outside text comes back escaped and shortened.
      {{std::string("--a\x1b[2J\0b", 9)}, "unknown option '--a\\x1b[2J\\x00b'"},
      {{"--" + big}, "unknown option '--zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...'"},
  };
  for (const Case& c : cases) {
    const CliCommand command = Parse(c.arguments);
    // Tags a failure with the first argument, since several cases share a problem fragment.
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(command.action, CliCommand::Exit);
    EXPECT_EQ(command.exitCode, 2);
    EXPECT_EQ(command.out, "");
    // Two newlines: one after the problem and one after the hint.
    EXPECT_EQ(std::count(command.err.begin(), command.err.end(), '\n'), 2) << command.err;
    EXPECT_EQ(command.err.rfind("korvan-cli: ", 0), 0u) << command.err;
    EXPECT_NE(command.err.find(c.problem), std::string::npos) << command.err;
    EXPECT_NE(command.err.find("\nTry 'korvan-cli --help'.\n"), std::string::npos);
  }
}

TEST(CliOptions, ValuesComeAfterASpaceOrAnEqualsSign) {
  // Mixes both spellings. "--text" twice is allowed because flags may repeat, and "--script=-"
  // reads standard input.
  const CliCommand a = Parse({"--scale=3", "--shot", "x.png", "--text", "--text", "--locale=ru",
                              "--clock=2024-02-29 23:59:59", "--script=-"});
  ASSERT_EQ(a.action, CliCommand::Run) << a.err;
  EXPECT_EQ(a.options.scale, 3);
  EXPECT_EQ(a.options.shotPath, "x.png");
  EXPECT_TRUE(a.options.printText);
  // The same id the locale test pairs with "ru".
  EXPECT_EQ(a.options.localeLanguage, 0x19);
  EXPECT_EQ(a.options.clock.year, 2024);
  EXPECT_EQ(a.options.clock.day, 29);
  EXPECT_EQ(a.options.scriptPath, "-");
  EXPECT_FALSE(a.nothingToShow);

  // In the space form "m=1.dat" is kept whole, and in "--gif=a=b.gif" only the first '=' splits.
  const CliCommand b = Parse({"--movie", "m=1.dat", "--loops", "4", "--gif=a=b.gif"});
  ASSERT_EQ(b.action, CliCommand::Run) << b.err;
  EXPECT_EQ(b.options.moviePath, "m=1.dat");
  EXPECT_EQ(b.options.loops, 4);
  EXPECT_EQ(b.options.gifPath, "a=b.gif");

  // --loops is accepted with --tour as well as with --movie.
  const CliCommand t = Parse({"--tour", "--loops=2"});
  ASSERT_EQ(t.action, CliCommand::Run) << t.err;
  EXPECT_TRUE(t.options.tour);
  EXPECT_EQ(t.options.loops, 2);
  EXPECT_FALSE(t.nothingToShow);

  const CliCommand m = Parse({"--monkey=10", "--seed=0"});
  ASSERT_EQ(m.action, CliCommand::Run) << m.err;
  EXPECT_EQ(m.options.monkeyKeys, 10u);
  EXPECT_EQ(m.options.seed, 0u);
  // Without --seed, the seed is the caller's default.
  EXPECT_EQ(Parse({"--monkey", "10"}).options.seed, 77u);  // the caller's default
}

TEST(CliOptions, LocaleTakesEveryLanguageOfTheTableAndOther) {
  // Every name in --locale's help, with the id LanguageByName gives it. "other" maps to 0 without
  // the table.
  const std::pair<const char*, int> cases[] = {{"en", 0x09}, {"ru", 0x19}, {"de", 0x07},
                                               {"it", 0x10}, {"sk", 0x1b}, {"other", 0}};
  for (const auto& [name, id] : cases) {
    const CliCommand c = Parse({"--locale", name});
    ASSERT_EQ(c.action, CliCommand::Run) << name << ": " << c.err;
    EXPECT_EQ(c.options.localeLanguage, id) << name;
  }
}

TEST(CliOptions, NoArgumentsRunsToTheMainMenuAndSaysSo) {
  // With no input or output options, the run still happens but nothingToShow is set. --locale
  // changes only the defaults, so it leaves nothingToShow true.
  const CliCommand c = Parse({});
  EXPECT_EQ(c.action, CliCommand::Run);
  EXPECT_TRUE(c.nothingToShow);
  EXPECT_FALSE(Parse({"--locale", "de"}).action == CliCommand::Exit);
  EXPECT_TRUE(Parse({"--locale", "de"}).nothingToShow);
}

TEST(CliOptions, HelpAndVersionPrintAndExitZero) {
  for (const char* option : {"--help", "-h"}) {
    // Help ends the parse, so "--bogus" after it is never read and "--scale=2" before it is parsed
    // without complaint. "-h" must behave exactly like "--help".
    const CliCommand help = Parse({"--scale=2", option, "--bogus"});
    EXPECT_EQ(help.action, CliCommand::Exit);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("usage: korvan-cli"), std::string::npos);
    const size_t examples = help.out.find("Examples:");
    ASSERT_NE(examples, std::string::npos);
    size_t commands = 0;
    // Counts the example commands after "Examples:". at moves one past each match so the search
    // goes on. Four is the number of examples in kScriptHelp.
    for (size_t at = examples; (at = help.out.find("korvan-cli --", at)) != std::string::npos; ++at)
      ++commands;
    EXPECT_EQ(commands, 4u);
  }
  const CliCommand version = Parse({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("korvan-cli ") + KORVAN_VERSION + "\n");
}

TEST(CliOptions, HelpNamesEveryScriptCommandAndPointsToTheKeyList) {
  const std::string help = Parse({"--help"}).out;
  // Each command must open a help row, two spaces in and followed by a space, as
  // ScriptCommandsHelp's padding lays it out.
  for (const char* command : {"wait", "hold", "type", "shot", "text", "expect", "expect-not",
                              "expect-current", "expect-shot"})
    EXPECT_NE(help.find(std::string("\n  ") + command + " "), std::string::npos) << command;
  EXPECT_NE(help.find("korvan-cli --keys"), std::string::npos);
  EXPECT_NE(help.find("man korvan-cli"), std::string::npos);
}

TEST(CliOptions, KeysListsEveryKeyNameAScriptAcceptsWithItsLegend) {
  const CliCommand keys = Parse({"--keys"});
  EXPECT_EQ(keys.action, CliCommand::Exit);
  EXPECT_EQ(keys.exitCode, 0);
  std::istringstream lines(keys.out);
  std::string line;
  std::getline(lines, line);  // the heading
  std::vector<int> listed;
  // Reads rows up to the blank line that starts the note on digits, so only table rows are
  // checked.
  while (std::getline(lines, line) && !line.empty()) {
    const std::string name = line.substr(0, line.find(' '));
    const int key = KeyByScriptName(name);
    ASSERT_GE(key, 0) << line;
    // The legend is searched for after the name, so a row passes only if its legend follows the
    // name.
    EXPECT_NE(line.find(keyTable[key].legend, name.size()), std::string::npos) << line;
    listed.push_back(key);
  }
  std::sort(listed.begin(), listed.end());
  // No two rows may map to one key, and there must be 17 distinct keys.
  EXPECT_EQ(std::unique(listed.begin(), listed.end()), listed.end());
  EXPECT_EQ(listed.size(), 17u);
}

TEST(CliOptions, ClockTakesOnlyDatesThatExist) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The valid cases include the leap days of 2024 and 2000, and a year outside the instrument's
  // range. The invalid ones cover non-leap 2025 and 2100, out-of-range fields, short fields, a 'T'
  // separator, a trailing space, a sign and the empty string.
  const Case cases[] = {
      {"2026-03-14 09:26:53", true},
      {"2024-02-29 00:00:00", true},
      {"2000-02-29 12:00:00", true},
      {"2026-12-31 23:59:59", true},
      {"1999-06-01 08:00:00", true},  // the instrument starts at its nearest end, 2000
      {"2026-02-30 12:00:00", false},
      {"2025-02-29 12:00:00", false},
      {"2100-02-29 12:00:00", false},
      {"2026-04-31 12:00:00", false},
      {"2026-13-01 12:00:00", false},
      {"2026-00-10 12:00:00", false},
      {"2026-01-00 12:00:00", false},
      {"2026-01-01 24:00:00", false},
      {"2026-01-01 12:60:00", false},
      {"2026-01-01 12:00:60", false},
      {"2026-3-14 09:26:53", false},
      {"2026-03-14 9:26:53", false},
      {"2026-03-14 09:26", false},
      {"2026-03-14T09:26:53", false},
      {"2026-03-14 09:26:53 ", false},
      {"+026-03-14 09:26:53", false},
      {"", false},
  };
  for (const Case& c : cases) {
    LocalDateTime t{};
    EXPECT_EQ(ParseClock(c.text, &t), c.valid) << c.text;
  }
  // The fields come back as numbers, so "09" is stored as 9.
  LocalDateTime t{};
  ASSERT_TRUE(ParseClock("2026-03-14 09:26:53", &t));
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 14);
  EXPECT_EQ(t.hour, 9);
  EXPECT_EQ(t.minute, 26);
  EXPECT_EQ(t.second, 53);
}

}  // namespace

// The virtual line: a preset or a file is read while the arguments are parsed, so a bad line file
// ends the run before anything starts, with its file and line.
TEST(CliOptions, LineTakesAPresetOrAFileAndRefusesABadOneWithItsLine) {
  // A preset named in the "=" form. "insulation-fault" gives a 1500 m line with one fault, and
  // without --line no line is set.
  const CliCommand preset = Parse({"--line=insulation-fault", "--text"});
  ASSERT_EQ(preset.action, CliCommand::Run) << preset.err;
  ASSERT_TRUE(preset.options.line.has_value());
  EXPECT_EQ(preset.options.line->lengthM, 1500);
  EXPECT_EQ(preset.options.line->faults.size(), 1u);
  EXPECT_FALSE(Parse({"--text"}).options.line.has_value());

  // A line file whose fourth line, "a_dc = 5000", is out of range. The error must name the path
  // and that line exactly, with no usage hint appended.
  const std::string path = testing::TempDir() + "bad_line.toml";
  std::ofstream(path) << "length_m = 100\n\n[voltage]\na_dc = 5000\n";
  const CliCommand bad = Parse({"--line", path});
  EXPECT_EQ(bad.action, CliCommand::Exit);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err, path + ":4: a_dc: volts DC against earth from -1000 to 1000 expected\n");

  // A name that is neither a preset nor an existing file is reported as a missing file.
  const CliCommand missing = Parse({"--line", "no-such-preset"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err.rfind("no-such-preset: No such file or directory", 0), 0u) << missing.err;
  // The first value, "a", already fails to load before the repeat check is reached; the status is
  // 2 either way.
  EXPECT_EQ(Parse({"--line", "a", "--line", "b"}).exitCode, 2);
}

TEST(CliOptions, LinesListsThePresetsAndPrintLineWritesTheLine) {
  const CliCommand list = Parse({"--lines"});
  EXPECT_EQ(list.action, CliCommand::Exit);
  EXPECT_EQ(list.exitCode, 0);
  for (const char* name : {"healthy-2km", "insulation-fault", "both-leaky", "broken-b", "bad-joint",
                           "induced-80v", "mains-400v"})
    EXPECT_NE(list.out.find(std::string(name) + " "), std::string::npos) << name;

  // --print-line placed before --line still prints it, because --print-line is handled after all
  // arguments.
  const CliCommand print = Parse({"--print-line", "--line", "broken-b"});
  EXPECT_EQ(print.exitCode, 0);
  EXPECT_NE(print.out.find("kind = \"open\"\nwire = \"b\"\nat_m = 1300\n"), std::string::npos)
      << print.out;
  // --print-line without a line is a usage error.
  EXPECT_EQ(Parse({"--print-line"}).exitCode, 2);

  // An exercise's hidden line, by its seed; a seed that is no whole number is refused.
  const CliCommand exercise = Parse({"--line", "exercise:7", "--print-line"});
  EXPECT_EQ(exercise.exitCode, 0);
  EXPECT_NE(exercise.out.find("name = \"exercise:7\"\n"), std::string::npos) << exercise.out;
  EXPECT_NE(exercise.out.find("[[fault]]"), std::string::npos);
  EXPECT_EQ(Parse({"--line", "exercise:seven", "--print-line"}).exitCode, 2);
}

TEST(CliOptions, AMoviePlaysOnTheLineNotedBesideItUnlessLineSaysOtherwise) {
  const std::string movie = testing::TempDir() + "cli_movie_line.dat";
  // Writes the line file where MovieLinePath puts it beside the movie. The movie file itself need
  // not exist, since parsing reads only the noted line.
  std::ofstream(MovieLinePath(movie)) << "name = \"noted\"\nlength_m = 321\n";
  const CliCommand noted = Parse({"--movie", movie});
  ASSERT_TRUE(noted.options.line.has_value()) << noted.err;
  EXPECT_EQ(noted.options.line->lengthM, 321);
  // An explicit --line wins over the noted line.
  const CliCommand chosen = Parse({"--movie", movie, "--line", "healthy-2km"});
  EXPECT_EQ(chosen.options.line->name, "healthy-2km");
  std::ofstream(MovieLinePath(movie)) << "length_m = -1\n";
  const CliCommand bad = Parse({"--movie", movie});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err, MovieLinePath(movie) +
                         ":1: length_m: the line's length in metres from 1 to "
                         "100000 expected\n");
  // With the noted file gone, the movie is parsed with no line and no error.
  std::remove(MovieLinePath(movie).c_str());
  EXPECT_FALSE(Parse({"--movie", movie}).options.line.has_value());
}
