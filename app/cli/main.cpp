// korvan-cli: the instrument's firmware on a headless host with virtual time.
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/cli_options.h"
#include "app/cli/runner.h"
#include "host/languages.h"

namespace {

int LanguageId(const std::string& name) {
  const LanguageRow* row = LanguageByName(name);
  return row ? row->primaryLanguage : 0;
}

// The language part of LC_ALL / LC_MESSAGES / LANG, as the PC locale would give it.
int LanguageFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return LanguageId(std::string(v).substr(0, 2));
  }
  return LanguageByName("en")->primaryLanguage;
}

LocalDateTime Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace

int main(int argc, char** argv) {
  RunOptions defaults;
  defaults.localeLanguage = LanguageFromEnvironment();
  defaults.clock = Now();
  defaults.seed = static_cast<uint64_t>(std::time(nullptr));  // a monkey run without --seed
  const CliCommand command =
      ParseCliArguments(std::vector<std::string>(argv + 1, argv + argc), defaults);
  if (command.action == CliCommand::Exit) {
    std::cout << command.out;
    std::cerr << command.err;
    return command.exitCode;
  }
  RunOptions options = command.options;
  if (const char* update = std::getenv("KORVAN_UPDATE_GOLDEN"); update && *update)
    options.updateGoldens = true;
  const int status = RunHeadless(options, std::cout, std::cerr);
  if (status == 0 && command.nothingToShow)
    std::cerr << "korvan-cli: switched the instrument on and stopped at the main menu; "
                 "--shot FILE.png or --text shows it, --help tells more\n";
  return status;
}
