// The command line of korvan-cli, GNU style: "--opt value" or "--opt=value", every option at
// most once, a usage error as one line naming the problem.
#pragma once
#include <string>
#include <vector>

#include "app/cli/runner.h"

struct CliCommand {
  enum Action { Run, Exit } action = Run;
  int exitCode = 0;            // Exit: 0 for --help and --version, 2 for a usage error
  std::string out;             // Exit: what goes to standard output (help, version)
  std::string err;             // Exit: the usage error, ending in the hint to --help
  RunOptions options;          // Run: what to run; starts from the defaults given
  bool nothingToShow = false;  // Run: no input and no output asked for: say what was done
};

// arguments: argv[1..]; defaults: the locale and clock taken from the PC.
CliCommand ParseCliArguments(const std::vector<std::string>& arguments, const RunOptions& defaults);

// Parses "YYYY-MM-DD hh:mm:ss" with every field at its full width; refuses dates that do not
// exist (2026-02-30, 2025-02-29). Years are four digits; the instrument's clock itself covers
// 2000-2099 and starts at the nearest end for a year outside.
bool ParseClock(const std::string& text, LocalDateTime* time);

// The help text: the options, every key-script command, then examples.
std::string CliHelp();
// --keys: every key name of the scripts with the instrument key it presses.
std::string KeyNamesList();
