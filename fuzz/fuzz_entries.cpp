#include "fuzz/fuzz_entries.h"

#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/cli/runner.h"
#include "firmware/reset_all.h"
#include "host/headless/headless_platform.h"
#include "host/headless/key_script.h"
#include "host/headless/script_movie.h"
#include "host/instrument_session.h"
#include "host/key_queue.h"
#include "host/movie.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/page.h"

namespace {
constexpr uint64_t kFuzzScriptMs = 60000;     // instrument time a fuzzed script may take
constexpr int64_t kFuzzPassTicks = 20 * 600;  // movies up to 10 minutes play whole passes

// Reads keys until the power key: enough firmware to take whatever a movie feeds.
void KeyLoop() {
  while (ReadKeyCode() != KeyPower) {
  }
}
}  // namespace

void FuzzKeyScript(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  ParsedScript parsed = ParseKeyScript(in);
  for (const ScriptCommand& c : parsed.commands) {
    bool keyed = c.kind == ScriptCommand::Press || c.kind == ScriptCommand::Hold;
    if (keyed && (c.key < 0 || c.key > 16)) std::abort();  // a parsed key is always a real key
    bool timed = c.kind == ScriptCommand::Wait || c.kind == ScriptCommand::Hold;
    if (timed && c.durationMs > kLongestWaitMs) std::abort();
  }
  if (parsed.error) return;
  // Its movie, when the tour compiler takes it, is one every runner plays and reads back the same.
  const CompiledMovie movie = CompileScriptToMovie(parsed.commands);
  if (!movie.error && !movie.keys.empty()) {
    const std::string bytes = EncodeMovie(movie.keys);
    std::istringstream file(bytes);
    size_t record = 0;
    if (!MovieRecordsProblem(file, &record).empty() || DecodeMovie(bytes) != movie.keys)
      std::abort();
  }
  // A script that parses runs on the instrument with its pictures kept in memory, each named
  // shot.png; every expect-shot compares with a golden picture under /dev/null, which cannot
  // exist.
  for (ScriptCommand& c : parsed.commands) {
    if (c.kind == ScriptCommand::Shot) c.argument = "shot.png";
    if (c.kind == ScriptCommand::ExpectShot) c.argument = "golden.png";
  }
  RunOptions options;
  options.scriptName = "<fuzz>";
  options.scriptDirectory = "/dev/null";
  options.writeScriptPictures = false;
  options.commands = &parsed.commands;
  options.timeLimitMs = kFuzzScriptMs;
  std::ostringstream out, err;
  int status = RunHeadless(options, out, err);
  if (status == 2 && err.str().find(".png") == std::string::npos) std::abort();
}

void FuzzMovieFile(const uint8_t* data, size_t size) {
  // What a runner accepts plays two whole passes, which must end in time; a movie too long for
  // that, or one a runner refuses, plays as the desktop would play it, from a MovieTick near its
  // top, so that stamps near the end of the range are reached.
  size_t record = 0;
  std::istringstream bytes(std::string(reinterpret_cast<const char*>(data), size));
  bool accepted = MovieRecordsProblem(bytes, &record).empty();
  int64_t lastStamp = 0, records = 0;
  for (size_t at = 0; at + 5 <= size; at += 5, ++records) {
    const uint8_t* b = data + at + 1;
    lastStamp =
        static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
  bool wholePasses = accepted && lastStamp <= kFuzzPassTicks;
  // Played from memory as the built-in tour is: playback reads built-in bytes and file bytes alike
  // once they are fetched.
  SetBuiltInMovie(data, size);
  {
    HeadlessPlatform platform;
    InstrumentSession session(platform, KeyLoop, ResetAllState);
    platform.Schedule(0, [wholePasses] {
      PlayBuiltInMovie();
      if (!wholePasses) movieRecord.movieTick = INT32_MAX - 400;
    });
    // A pass lasts until its last stamp, at least one step per record, and a few steps more.
    uint64_t limitMs =
        wholePasses ? 2 * 50 * static_cast<uint64_t>(lastStamp + records + 20) : 20000;
    platform.Schedule(limitMs, [&platform] { platform.RequestQuit(); });
    session.Run();
  }
  SetBuiltInMovie(nullptr, 0);                                       // it survives the resets
  if (wholePasses && movieRecord.passesCompleted < 2) std::abort();  // the movie stopped repeating
}

void FuzzPackedImage(const uint8_t* data, size_t size) {
  if (size < 2) return;
  ResetAllState();
  // The first two bytes place the image, partly off the screen as often as not.
  int32_t x = static_cast<int8_t>(data[0]) * 3;
  int32_t y = static_cast<int8_t>(data[1]) * 2;
  if (data[0] & 1) SetInverseColours();
  DrawImageData(data + 2, static_cast<uint32_t>(size - 2), x, y);
}

void FuzzMarkupPage(const uint8_t* data, size_t size) {
  ResetAllState();
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  SelectFont(size > 0 ? data[0] % 4 : 2);
  RenderPageText(text.c_str());
}
