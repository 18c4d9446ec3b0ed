#include "host/headless/script_movie.h"

#include <climits>

#include "host/movie.h"

namespace {
constexpr uint64_t kAfterKeyMs = 300;  // as the runner: each press settles before the next line
}  // namespace

CompiledMovie CompileScriptToMovie(const std::vector<ScriptCommand>& commands) {
  CompiledMovie out;
  uint64_t now = 0;
  int powerPresses = 0;
  int lastLine = 0;
  bool endsWithWait = false;
  // Keys come at least 100 ms apart (a held button's repeats), so each lands on its own step.
  auto add = [&](KeyIndex key, uint64_t atMs, int line) {
    if (key < 0) return true;  // the repeat mode queues nothing for this notification
    const uint64_t stamp = atMs / kMovieTickMs;
    const uint64_t previous = out.keys.empty() ? 0 : static_cast<uint64_t>(out.keys.back().stamp);
    if (stamp - previous > static_cast<uint64_t>(kLongestMovieGapTicks) || stamp > INT32_MAX) {
      out.error = ScriptError{line, "more than 1000 h after the key before: no runner plays that"};
      return false;
    }
    out.keys.push_back({key, static_cast<int32_t>(stamp)});
    if (key == KiPower) ++powerPresses;
    return true;
  };
  for (const ScriptCommand& c : commands) {
    switch (c.kind) {
      case ScriptCommand::Press:
        if (!add(RepeatModeIndex(c.key, 1), now, c.line)) return out;
        now += kAfterKeyMs;
        endsWithWait = false;
        break;
      case ScriptCommand::Hold: {
        // The button's notifications while held, as the runner's repeat timer gives them; the
        // release comes before a repeat due at the same moment.
        ButtonRepeat button;
        if (!add(RepeatModeIndex(c.key, button.Press()), now, c.line)) return out;
        uint64_t due = kButtonFirstRepeatMs, interval = kButtonFirstRepeatMs;
        while (due < c.durationMs) {
          uint32_t next = 0;
          if (!add(RepeatModeIndex(c.key, button.TimerStep(&next)), now + due, c.line)) return out;
          if (next) interval = next;
          due += interval;
        }
        now += c.durationMs + kAfterKeyMs;
        endsWithWait = false;
        break;
      }
      case ScriptCommand::Wait:
        now += c.durationMs;
        endsWithWait = c.durationMs > 0;
        lastLine = c.line;
        break;
      default:
        break;  // checks and pictures: not part of a movie
    }
  }
  if (endsWithWait) {
    if (powerPresses % 2 != 0) {  // the instrument starts off: every other press switches it on
      out.error = ScriptError{lastLine,
                              "a movie that ends with a wait must end with the instrument off "
                              "(its ending key would reach the firmware)"};
      return out;
    }
    add(KiEsc, now, lastLine);
  }
  return out;
}

std::string EncodeMovie(const std::vector<MovieKey>& keys) {
  std::string bytes;
  bytes.reserve(keys.size() * 5);
  for (const MovieKey& k : keys) {
    bytes += static_cast<char>(static_cast<unsigned char>(k.key));
    const uint32_t s = static_cast<uint32_t>(k.stamp);
    for (int i = 0; i < 4; ++i)
      bytes += static_cast<char>(static_cast<unsigned char>(s >> (8 * i)));
  }
  return bytes;
}

std::vector<MovieKey> DecodeMovie(const std::string& bytes) {
  std::vector<MovieKey> keys;
  for (size_t at = 0; at + 5 <= bytes.size(); at += 5) {
    const auto b = [&](size_t i) {
      return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    keys.push_back({static_cast<KeyIndex>(b(0)),
                    static_cast<int32_t>(b(1) | b(2) << 8 | b(3) << 16 | b(4) << 24)});
  }
  return keys;
}
