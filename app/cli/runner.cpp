#include "app/cli/runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/cli/monkey.h"
#include "firmware/firmware_session.h"
#include "host/headless/frame_image.h"
#include "host/headless/headless_platform.h"
#include "host/headless/key_script.h"
#include "host/headless/png_file.h"
#include "host/headless/printable.h"
#include "host/key_input.h"
#include "host/key_queue.h"
#include "host/keys.h"
#include "host/lcd.h"
#include "host/movie.h"
#include "host/screen_text.h"
#include "resources/tour_movie.h"
#include "ui/clock.h"

namespace {

constexpr uint64_t kAfterKeyMs = 300;        // scripts read naturally: each press settles
constexpr uint64_t kPowerOnSettleMs = 3000;  // enough for the start-up to reach the main menu

// Why an input file cannot be read, in the system's words ("No such file or directory"), or an
// empty string when it can.
std::string UnreadableReason(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  if (access(path.c_str(), R_OK) != 0) return std::strerror(errno);
  return "";
}

// Runs a parsed key script command by command on the platform's agenda.
class ScriptDriver {
 public:
  ScriptDriver(HeadlessPlatform& platform, std::vector<ScriptCommand> commands, std::string name,
               const RunOptions& options, std::string directory, std::ostream& out,
               std::ostream& err, int& status)
      : platform_(platform),
        commands_(std::move(commands)),
        name_(std::move(name)),
        options_(options),
        directory_(std::move(directory)),
        out_(out),
        err_(err),
        status_(status) {}

  void Step() {
    while (next_ < commands_.size()) {
      const ScriptCommand& c = commands_[next_++];
      switch (c.kind) {
        case ScriptCommand::Press:
          KeyButtonEvent(c.key, 1);
          return Later(kAfterKeyMs);
        case ScriptCommand::Hold:
          Hold(c.key, c.durationMs);
          return Later(c.durationMs + kAfterKeyMs);
        case ScriptCommand::Wait:
          return Later(c.durationMs);
        case ScriptCommand::Shot:
          if (!options_.writeScriptPictures) {
            if (EncodePng(CurrentDisplayIndices(), options_.scale).empty())
              return Fail(c, 2, "cannot encode " + c.argument);
          } else if (std::string e = WritePng(c.argument, CurrentDisplayIndices(), options_.scale);
                     !e.empty()) {
            return Fail(c, 2, e);
          }
          break;
        case ScriptCommand::ExpectShot:
          if (!CompareShot(c)) return;
          break;
        case ScriptCommand::Expect:
        case ScriptCommand::ExpectNot:
        case ScriptCommand::ExpectCurrent:
          if (!Holds(c)) return Fail(c, 1, ExpectationText(c) + " failed");
          break;
        case ScriptCommand::Text:
          out_ << VisibleTextListing();
          break;
      }
    }
    platform_.RequestQuit();
  }

 private:
  void Later(uint64_t ms) {
    platform_.Schedule(ms, [this] { Step(); });
  }

  // A held key button: events as its repeat mode gives them, released after the duration.
  void Hold(int key, uint64_t durationMs) {
    auto button = std::make_shared<ButtonRepeat>();
    auto released = std::make_shared<bool>(false);
    platform_.Schedule(durationMs, [button, released] {
      *released = true;
      button->Release();
    });
    KeyButtonEvent(key, button->Press());
    Repeat(key, button, released, kButtonFirstRepeatMs);
  }

  void Repeat(int key, std::shared_ptr<ButtonRepeat> button, std::shared_ptr<bool> released,
              uint32_t intervalMs) {
    platform_.Schedule(intervalMs, [this, key, button, released, intervalMs] {
      if (*released) return;
      uint32_t next = 0;
      KeyButtonEvent(key, button->TimerStep(&next));
      Repeat(key, button, released, next ? next : intervalMs);
    });
  }

  // The display against a golden picture. A mismatch writes NAME.actual.png and NAME.diff.png
  // (the golden paled, every differing pixel red) and fails the script with status 1.
  bool CompareShot(const ScriptCommand& c) {
    const std::string golden =
        c.argument.front() == '/' ? c.argument : directory_ + "/" + c.argument;
    const RgbImage now = DisplayRgb(CurrentDisplayIndices());
    if (options_.updateGoldens) {
      if (std::string e = WriteRgbPng(golden, now); !e.empty()) {
        Fail(c, 2, e);
        return false;
      }
      out_ << "rewrote " << golden << "\n";
      return true;
    }
    RgbImage want;
    if (std::string e = ReadRgbPng(golden, want); !e.empty()) {
      Fail(c, 2, e);
      return false;
    }
    std::string difference;
    RgbImage diff = want;
    if (want.width != now.width || want.height != now.height) {
      difference = "the golden picture is " + std::to_string(want.width) + " x " +
                   std::to_string(want.height);
      diff = {};
    } else {
      size_t count = 0, first = 0;
      for (size_t i = 0; i < now.rgb.size(); i += 3) {
        const bool same = std::equal(&now.rgb[i], &now.rgb[i] + 3, &want.rgb[i]);
        for (size_t k = 0; k < 3; ++k)
          diff.rgb[i + k] =
              same ? static_cast<uint8_t>(160 + want.rgb[i + k] * 95 / 255) : (k == 0 ? 255 : 0);
        if (!same && count++ == 0) first = i / 3;
      }
      if (count == 0) return true;
      difference = std::to_string(count) + (count == 1 ? " pixel differs" : " pixels differ") +
                   ", the first at (" + std::to_string(first % now.width) + ", " +
                   std::to_string(first / now.width) + ")";
    }
    std::string stem = c.argument.substr(c.argument.find_last_of('/') + 1);
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0)
      stem.resize(stem.size() - 4);
    const std::string actualPath = options_.shotOutputDirectory + "/" + stem + ".actual.png";
    const std::string diffPath = options_.shotOutputDirectory + "/" + stem + ".diff.png";
    if (!options_.writeScriptPictures) {
      Fail(c, 1, "expect-shot " + c.argument + " failed: " + difference);
      return false;
    }
    std::string wrote = "; wrote " + actualPath;
    if (std::string e = WriteRgbPng(actualPath, now); !e.empty()) wrote = "; " + e;
    if (!diff.rgb.empty()) {
      if (std::string e = WriteRgbPng(diffPath, diff); e.empty())
        wrote += " and " + diffPath;
      else
        wrote += "; " + e;
    }
    Fail(c, 1, "expect-shot " + c.argument + " failed: " + difference + wrote);
    return false;
  }

  static bool Holds(const ScriptCommand& c) {
    for (const VisibleText& t : DisplayedTexts()) {
      bool found = t.text.find(c.argument) != std::string::npos;
      if (c.kind == ScriptCommand::Expect && found) return true;
      if (c.kind == ScriptCommand::ExpectNot && found) return false;
      if (c.kind == ScriptCommand::ExpectCurrent && found && t.highlighted) return true;
    }
    return c.kind == ScriptCommand::ExpectNot;
  }

  static std::string ExpectationText(const ScriptCommand& c) {
    const char* verb = c.kind == ScriptCommand::Expect      ? "expect"
                       : c.kind == ScriptCommand::ExpectNot ? "expect-not"
                                                            : "expect-current";
    return std::string(verb) + " \"" + PrintableExcerpt(c.argument) + "\"";
  }

  void Fail(const ScriptCommand& c, int status, const std::string& message) {
    err_ << name_ << ":" << c.line << ": " << message << "\n";
    if (status == 1) err_ << "visible text:\n" << VisibleTextListing();
    status_ = status;
    platform_.RequestQuit();
  }

  HeadlessPlatform& platform_;
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  std::string name_;
  const RunOptions& options_;
  std::string directory_;  // expect-shot paths are relative to it
  std::ostream& out_;
  std::ostream& err_;
  int& status_;
};

// Ends the run after the movie has played the asked number of times.
void WatchMovie(HeadlessPlatform& platform, int loops, const std::function<void()>& onStep) {
  platform.Schedule(50, [&platform, loops, &onStep] {
    if (onStep) onStep();
    if (movie.passesCompleted >= loops)
      platform.RequestQuit();
    else
      WatchMovie(platform, loops, onStep);
  });
}

}  // namespace

std::string VisibleTextListing() {
  std::ostringstream s;
  for (const VisibleText& t : DisplayedTexts())
    s << t.x << '\t' << t.y << '\t' << (t.highlighted ? '*' : '-') << '\t' << t.text << '\n';
  return s.str();
}

int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err) {
  HeadlessPlatform platform;
  platform.skipIdleTicks = !options.everyTick;
  platform.localeLanguage = options.localeLanguage;
  platform.localTime = options.clock;
  InstrumentSession session = FirmwareSession(platform);
  int status = 0;

  // Read every input before the instrument starts, so bad input never half-runs.
  std::unique_ptr<ScriptDriver> script;
  if (options.commands) {
    script = std::make_unique<ScriptDriver>(platform, *options.commands, options.scriptName,
                                            options, options.scriptDirectory, out, err, status);
  } else if (options.scriptText || !options.scriptPath.empty()) {
    std::ifstream file;
    std::string reason;
    std::istringstream text(options.scriptText.value_or(""));
    std::string name = options.scriptName, directory = options.scriptDirectory;
    std::istream* in = &text;
    if (!options.scriptText && options.scriptPath == "-") {
      in = &std::cin;
      name = "<stdin>";
      directory = ".";
    } else if (!options.scriptText) {
      reason = UnreadableReason(options.scriptPath);
      if (reason.empty()) file.open(options.scriptPath);
      if (!file.is_open()) {
        err << options.scriptPath << ": " << (reason.empty() ? "cannot be read" : reason) << "\n";
        return 2;
      }
      in = &file;
      name = options.scriptPath;
      const size_t slash = name.find_last_of('/');
      directory = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    }
    ParsedScript parsed = ParseKeyScript(*in);
    if (parsed.error) {
      err << name << ":" << parsed.error->line << ": " << parsed.error->message << "\n";
      return 2;
    }
    script = std::make_unique<ScriptDriver>(platform, std::move(parsed.commands), name, options,
                                            directory, out, err, status);
  }
  if (!options.moviePath.empty()) {
    if (std::string reason = UnreadableReason(options.moviePath); !reason.empty()) {
      err << options.moviePath << ": " << reason << "\n";
      return 2;
    }
    struct stat st;
    std::ifstream file;
    if (stat(options.moviePath.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      file.open(options.moviePath, std::ios::binary);
    size_t record = 0;
    std::string problem = file.is_open() ? MovieRecordsProblem(file, &record)
                                         : "not a movie file: not a regular file";
    if (!problem.empty()) {
      // The "line" of a movie is its record, counted from 1.
      err << options.moviePath << (record > 0 ? ":" + std::to_string(record) : std::string())
          << ": " << problem << "\n";
      return 2;
    }
    movie.filePath = options.moviePath;
  }

  GifRecorder gif;
  if (!options.gifPath.empty()) {
    if (std::string e = gif.Open(options.gifPath, options.scale); !e.empty()) {
      err << options.gifPath << ": " << e << "\n";
      return 2;
    }
    platform.onRepaint = [&gif, &platform] {
      gif.AddFrame(CurrentDisplayIndices(), platform.Now());
    };
  }

  std::unique_ptr<Monkey> monkey;
  session.Run([&] {
    SetClockFromPc();
    if (options.timeLimitMs > 0)
      platform.Schedule(options.timeLimitMs, [&platform] { platform.RequestQuit(); });
    if (script) {
      if (!options.recordMoviePath.empty()) {
        movie.filePath = options.recordMoviePath;
        MovieCommand(CmdMovieRecord);  // before the script's first key
      }
      platform.Schedule(0, [&script] { script->Step(); });
    } else if (!options.moviePath.empty()) {
      MovieCommand(CmdMoviePlay);
      WatchMovie(platform, options.loops, options.onMovieStep);
    } else if (options.tour) {
      SetBuiltInMovie(kTourMovie, kTourMovieSize);
      PlayBuiltInMovie();
      WatchMovie(platform, options.loops, options.onMovieStep);
    } else if (options.monkeyKeys > 0) {
      monkey = std::make_unique<Monkey>(platform, options.monkeyKeys, options.seed, out, status);
      monkey->Start();
    } else {
      platform.Schedule(0, [] { KeyButtonEvent(KiPower, 1); });
      platform.Schedule(kPowerOnSettleMs, [&platform] { platform.RequestQuit(); });
    }
  });

  if (!options.shotPath.empty()) {
    if (std::string e = WritePng(options.shotPath, CurrentDisplayIndices(), options.scale);
        !e.empty()) {
      err << e << "\n";
      status = 2;
    }
  }
  if (options.printText) out << VisibleTextListing();
  if (!options.gifPath.empty()) {
    gif.AddFrame(CurrentDisplayIndices(), platform.Now());
    if (std::string e = gif.Close(platform.Now()); !e.empty()) {
      err << options.gifPath << ": " << e << "\n";
      status = 2;
    }
  }
  return status;
}
