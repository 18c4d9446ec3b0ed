#include "app/cli/runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/cli/monkey.h"
#include "firmware/firmware_session.h"
#include "firmware/store_layout.h"
#include "host/headless/frame_image.h"
#include "host/headless/headless_platform.h"
#include "host/headless/key_script.h"
#include "host/headless/png_file.h"
#include "host/headless/printable.h"
#include "host/instrument_view.h"
#include "host/kept_memory.h"
#include "host/key_input.h"
#include "host/keys.h"
#include "host/lcd.h"
#include "host/movie.h"
#include "host/pdf/report_pdf.h"
#include "host/screen_text.h"
#include "host/usb_folder.h"
#include "resources/tour_movie.h"
#include "ui/clock.h"

namespace {

constexpr uint64_t kAfterKeyMs = 300;        // scripts read naturally: each press settles
constexpr uint64_t kPowerOnSettleMs = 3000;  // enough for the start-up to reach the main menu

// The longest movie file a run reads: 64 MiB, some 13 million keys.
constexpr size_t kLongestMovieBytes = 64u << 20;

// Reads a movie file whole, up to kLongestMovieBytes. Returns 0, -1 for a longer file, or the
// errno of a failed read.
int ReadMovieBytes(FILE* f, std::string* bytes) {
  bytes->clear();
  char chunk[65536];
  for (;;) {
    errno = 0;
    const size_t got = std::fread(chunk, 1, sizeof chunk, f);
    if (std::ferror(f)) return errno ? errno : EIO;
    if (bytes->size() + got > kLongestMovieBytes) return -1;
    bytes->append(chunk, got);
    if (got < sizeof chunk) return 0;
  }
}

// Reads an input file (a script, a movie) with `read`. Returns "", or the file and why it cannot
// be read, in the system's words ("x.keys: No such file or directory", "x: Is a directory").
std::string ReadInputFile(const std::string& path, std::string* bytes,
                          int (*read)(FILE*, std::string*)) {
  errno = 0;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return path + ": " + std::strerror(errno ? errno : EIO);
  struct stat st;
  int error = fstat(fileno(f), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (error == 0) error = read(f, bytes);
  std::fclose(f);
  if (error < 0) return path + ": longer than 64 MiB";
  return error == 0 ? "" : path + ": " + std::strerror(error);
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
            if (EncodePng(DisplayIndicesNow(), options_.scale).empty())
              return Fail(c, 2, "cannot encode " + c.argument);
          } else if (std::string e = WritePng(c.argument, DisplayIndicesNow(), options_.scale);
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
    if (std::string e = ReadDisplayPng(golden, want); !e.empty()) {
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
    if (CurrentMovie().passesCompleted >= loops)
      platform.RequestQuit();
    else
      WatchMovie(platform, loops, onStep);
  });
}

// Starts the GIF at the moment the movie feeds its first key (every 50 ms step looks whether
// the key queue has taken a key since it had taken takenBefore), with the display as it is then.
void StartGifAtFirstKey(HeadlessPlatform& platform, GifRecorder& gif, bool& started,
                        uint64_t takenBefore) {
  platform.Schedule(50, [&platform, &gif, &started, takenBefore] {
    if (KeyEventsTaken() == takenBefore)
      return StartGifAtFirstKey(platform, gif, started, takenBefore);
    started = true;
    gif.AddDisplay(platform.Now());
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
  if (options.line) ConnectLine(*options.line);
  int status = 0;

  // Read every input before the instrument starts, so bad input never half-runs.
  std::unique_ptr<ScriptDriver> script;
  if (options.commands) {
    script = std::make_unique<ScriptDriver>(platform, *options.commands, options.scriptName,
                                            options, options.scriptDirectory, out, err, status);
  } else if (options.scriptText || !options.scriptPath.empty()) {
    std::string text = options.scriptText.value_or("");
    std::string name = options.scriptName, directory = options.scriptDirectory;
    if (!options.scriptText && options.scriptPath == "-") {
      name = "<stdin>";
      directory = ".";
      // A closed standard input or a directory in its place is an error, not an empty script.
      if (int error = ReadScriptBytes(stdin, &text); error != 0) {
        err << name << ": " << std::strerror(error) << "\n";
        return 2;
      }
    } else if (!options.scriptText) {
      name = options.scriptPath;
      if (std::string e = ReadInputFile(name, &text, ReadScriptBytes); !e.empty()) {
        err << e << "\n";
        return 2;
      }
      const size_t slash = name.find_last_of('/');
      directory = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    }
    std::istringstream in(text);
    ParsedScript parsed = ParseKeyScript(in);
    if (parsed.error) {
      err << name << ":" << parsed.error->line << ": " << parsed.error->message << "\n";
      return 2;
    }
    script = std::make_unique<ScriptDriver>(platform, std::move(parsed.commands), name, options,
                                            directory, out, err, status);
  }
  // The movie is read once, whole, checked, and played from memory: the file may change or vanish
  // during the run.
  std::vector<unsigned char> movieBytes;
  if (!options.moviePath.empty()) {
    std::string bytes;
    if (std::string e = ReadInputFile(options.moviePath, &bytes, ReadMovieBytes); !e.empty()) {
      err << e << "\n";
      return 2;
    }
    size_t record = 0;
    std::istringstream file(bytes);
    if (std::string problem = MovieRecordsProblem(file, &record); !problem.empty()) {
      // The "line" of a movie is its record, counted from 1.
      err << options.moviePath << (record > 0 ? ":" + std::to_string(record) : std::string())
          << ": " << problem << "\n";
      return 2;
    }
    movieBytes.assign(bytes.begin(), bytes.end());
  }

  GifRecorder gif;
  // A movie or the tour begins with the dark display its recording began with; its GIF begins at
  // the first key instead (a script's GIF at its start, as a script presses keys at once).
  bool gifStarted = options.moviePath.empty() && !options.tour;
  if (!options.gifPath.empty()) {
    if (std::string e = gif.Open(options.gifPath, options.scale); !e.empty()) {
      err << e << "\n";
      return 2;
    }
    platform.onRepaint = [&gif, &platform, &gifStarted] {
      if (gifStarted) gif.AddDisplay(platform.Now());
    };
  }

  std::unique_ptr<FolderUsbStick> stick;
  if (!options.usbPath.empty()) {
    stick = std::make_unique<FolderUsbStick>(options.usbPath);
    stick->pdfWriter = PdfReport;
    platform.usb = stick.get();
  }
  // The kept memory: a damaged file stops the run (exit 2) and stays as it is; a foreign one is
  // set aside and the instrument starts afresh.
  bool writeMemory = false;
  if (!options.memoryPath.empty()) {
    KeepInstrumentMemory();
    const KeptMemoryLoad load = LoadKeptMemory(options.memoryPath, StoreLayoutVersion(), false);
    if (load.status == KeptMemoryStatus::Damaged) {
      err << load.message << "\n";
      return 2;
    }
    if (!load.message.empty()) err << load.message << "\n";
    writeMemory = KeptMemoryWritable(load);
  }

  std::unique_ptr<Monkey> monkey;
  session.Run([&] {
    SetClockFromPc();
    if (options.timeLimitMs > 0)
      platform.Schedule(options.timeLimitMs, [&platform] { platform.RequestQuit(); });
    if (script) {
      if (!options.recordMoviePath.empty()) {
        SetMovieFile(options.recordMoviePath);
        MovieCommand(CmdMovieRecord);  // before the script's first key
      }
      platform.Schedule(0, [&script] { script->Step(); });
    } else if (!options.moviePath.empty()) {
      PlayLoadedMovie(std::move(movieBytes));
      WatchMovie(platform, options.loops, options.onMovieStep);
      if (!gifStarted) StartGifAtFirstKey(platform, gif, gifStarted, KeyEventsTaken());
    } else if (options.tour) {
      SetBuiltInMovie(kTourMovie, kTourMovieSize);
      PlayBuiltInMovie();
      WatchMovie(platform, options.loops, options.onMovieStep);
      if (!gifStarted) StartGifAtFirstKey(platform, gif, gifStarted, KeyEventsTaken());
    } else if (options.monkeyKeys > 0) {
      monkey = std::make_unique<Monkey>(platform, options.monkeyKeys, options.seed, out, status);
      monkey->Start();
    } else {
      platform.Schedule(0, [] { KeyButtonEvent(KiPower, 1); });
      platform.Schedule(kPowerOnSettleMs, [&platform] { platform.RequestQuit(); });
    }
  });

  if (!options.shotPath.empty()) {
    if (std::string e = WritePng(options.shotPath, DisplayIndicesNow(), options.scale);
        !e.empty()) {
      err << e << "\n";
      status = 2;
    }
  }
  if (options.printText) out << VisibleTextListing();
  if (writeMemory) {
    if (std::string e = SaveKeptMemory(options.memoryPath, StoreLayoutVersion()); !e.empty()) {
      err << e << "\n";
      status = 2;
    }
  }
  if (!options.gifPath.empty()) {
    gif.AddDisplay(platform.Now());
    if (std::string e = gif.Close(platform.Now()); !e.empty()) {
      err << e << "\n";
      status = 2;
    }
  }
  return status;
}
