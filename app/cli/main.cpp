// korvan-cli: the instrument's firmware on a headless host with virtual time.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <streambuf>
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

// Standard output through a buffer of our own that keeps the system's reason of the first failed
// write: "--text > /dev/full" is a failure with its reason, not a success.
class CheckedOutput : public std::streambuf {
 public:
  CheckedOutput() { setp(buffer_, buffer_ + sizeof buffer_); }
  // Writes what is buffered: 0, or the errno of the first failed write.
  int Flush() {
    const char* at = pbase();
    while (at < pptr() && error_ == 0) {
      const ssize_t written = ::write(STDOUT_FILENO, at, static_cast<size_t>(pptr() - at));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0)
        error_ = written < 0 ? errno : EIO;
      else
        at += written;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return error_;
  }

 protected:
  int overflow(int c) override {
    if (Flush() != 0) return traits_type::eof();
    if (c != traits_type::eof()) sputc(static_cast<char>(c));
    return traits_type::not_eof(c);
  }
  int sync() override { return Flush() == 0 ? 0 : -1; }

 private:
  char buffer_[1 << 16];
  int error_ = 0;
};

// Writes what is left of standard output and closes it; std::cout goes back to its own buffer
// (with nothing left to write). Returns the status to exit with.
int FinishOutput(CheckedOutput& output, std::streambuf* previous, int status) {
  int error = output.Flush();
  std::cout.rdbuf(previous);
  if (error == 0 && ::close(STDOUT_FILENO) != 0 && errno != EINTR) error = errno;
  if (error == 0) return status;
  std::cerr << "korvan-cli: standard output: " << std::strerror(error) << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit (ulimit -f) makes a write fail with EFBIG, reported as such, instead of
  // killing the program half-way through a picture.
  std::signal(SIGXFSZ, SIG_IGN);
  CheckedOutput output;
  std::streambuf* const previous = std::cout.rdbuf(&output);
  if (isatty(STDOUT_FILENO)) std::cout << std::unitbuf;  // a terminal sees each line at once
  RunOptions defaults;
  defaults.localeLanguage = LanguageFromEnvironment();
  defaults.clock = Now();
  defaults.seed = static_cast<uint64_t>(std::time(nullptr));  // a monkey run without --seed
  const CliCommand command =
      ParseCliArguments(std::vector<std::string>(argv + 1, argv + argc), defaults);
  if (command.action == CliCommand::Exit) {
    std::cout << command.out;
    std::cerr << command.err;
    return FinishOutput(output, previous, command.exitCode);
  }
  RunOptions options = command.options;
  if (const char* update = std::getenv("KORVAN_UPDATE_GOLDEN"); update && *update)
    options.updateGoldens = true;
  const int status = RunHeadless(options, std::cout, std::cerr);
  if (status == 0 && command.nothingToShow)
    std::cerr << "korvan-cli: switched the instrument on and stopped at the main menu; "
                 "--shot FILE.png or --text shows it, --help tells more\n";
  return FinishOutput(output, previous, status);
}
