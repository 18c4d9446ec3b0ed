/*
 * Turns a text script of key presses, holds, waits, screenshots and text checks into a list of
 * ScriptCommand values, and says what the script may hold in error messages. ReadScriptBytes loads
 * a file, but stops once a line is over the limit. ReadLine hands over one capped line at a time.
 * ParseKeyScript then drops a leading byte order mark and any # comment, splits the verb from its
 * arguments, and turns each line into zero or more commands. Parsing stops at the first bad line,
 * and the error keeps that line's number beside the commands already parsed.
 */
#include "host/headless/key_script.h"

#include <cctype>
#include <cerrno>
#include <sstream>
#include <string_view>

#include "host/headless/printable.h"
#include "host/keys.h"

// Only entries whose word starts with a lowercase letter are literal command words; KEY and DIGIT
// stand for a key name or a digit, and ScriptCommandWords leaves them out.
const ScriptCommandForm kScriptCommandForms[] = {
    {.word = "KEY", .form = "KEY", .what = "press that key once (korvan-cli --keys lists them)"},
    {.word = "DIGIT", .form = "0 ... 9", .what = "press the key that carries that digit"},
    {.word = "type", .form = "type DIGITS", .what = "press the digit keys in turn (type 1500)"},
    {.word = "hold", .form = "hold KEY DURATION", .what = "hold the key button down that long"},
    {.word = "wait", .form = "wait DURATION", .what = "let instrument time pass (300ms, 2s, 1h)"},
    {.word = "shot", .form = "shot FILE.png", .what = "write the display now"},
    {.word = "text", .form = "text", .what = "print the visible text now"},
    {.word = "expect", .form = "expect \"TEXT\"", .what = "fail unless TEXT is visible"},
    {.word = "expect-not", .form = "expect-not \"TEXT\"", .what = "fail if TEXT is visible"},
    {.word = "expect-current",
     .form = "expect-current \"TEXT\"",
     .what = "fail unless TEXT is highlighted (the current item)"},
    {.word = "expect-shot",
     .form = "expect-shot FILE.png",
     .what = "fail unless the display equals the picture"},
};
const int kScriptCommandFormCount = sizeof kScriptCommandForms / sizeof kScriptCommandForms[0];

// Joins the lowercase words in table order with ", ", giving "type, hold, wait, ..." for the
// unknown-command message.
std::string ScriptCommandWords() {
  std::string words;
  for (const ScriptCommandForm& f : kScriptCommandForms)
    if (std::islower(static_cast<unsigned char>(f.word[0])))  // not KEY or DIGIT
      words += (words.empty() ? "" : ", ") + std::string(f.word);
  return words;
}

// Every keyTable script name in table order, separated by single spaces.
std::string ScriptKeyNames() {
  std::string names;
  for (const KeyRecord& k : keyTable)
    names += (names.empty() ? "" : " ") + std::string(k.scriptName);
  return names;
}

namespace {
// What a message adds to say what a duration looks like.
constexpr const char* kDurationForms = "a duration such as 300ms, 2s, 1.5s, 2min, 1h";
}  // namespace

// Reads digits, an optional fraction and then a unit that must end the word. For example, "1.5s"
// gives 1000 + 5*1000/10 = 1500 and "2.25min" gives 120000 + 25*60000/100 = 135000. "1.", "5",
// "1.5ms" and "1.5 s" give nullopt.
std::optional<uint64_t> ParseDuration(const std::string& word) {
  size_t i = 0;
  uint64_t whole = 0;
  size_t digits = 0;
  while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) {
    whole = whole * 10 + static_cast<uint64_t>(word[i++] - '0');
    // At most nine whole digits, so 999999999 hours in milliseconds still fits in uint64_t.
    if (++digits > 9) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  uint64_t fraction = 0, fractionScale = 1;
  if (i < word.size() && word[i] == '.') {
    ++i;
    size_t fractionDigits = 0;
    while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) {
      // Fraction digits after the third are read but dropped, so "1.2345s" is 1234 ms.
      if (fractionDigits++ < 3) {
        fraction = fraction * 10 + static_cast<uint64_t>(word[i] - '0');
        fractionScale *= 10;
      }
      ++i;
    }
    if (fractionDigits == 0) return std::nullopt;
  }
  std::string unit = word.substr(i);
  uint64_t perUnit = unit == "ms"    ? 1
                     : unit == "s"   ? 1000
                     : unit == "min" ? 60000
                     : unit == "h"   ? 3600000
                                     : 0;
  if (perUnit == 0) return std::nullopt;
  if (unit == "ms" && fractionScale != 1) return std::nullopt;
  return whole * perUnit + fraction * perUnit / fractionScale;
}

// Returns the keyTable index, or -1 when nothing matches after lowercasing.
int KeyByScriptName(const std::string& name) {
  // Key names are case-insensitive: "UP" is "up", as the legends on the keys are capitals.
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int i = 0; i < kKeyCount; ++i)
    if (lower == keyTable[i].scriptName) return i;
  return -1;
}

int KeyForDigit(char digit) {
  if (digit < '0' || digit > '9') return -1;
  return KeyForCharacter(static_cast<unsigned char>(digit));
}

namespace {
// Reads a double-quoted text with \" and \\ escapes; the rest of the line must be empty.
std::optional<std::string> QuotedArgument(const std::string& rest) {
  // Only spaces are skipped before the opening quote. A backslash keeps whatever character
  // follows, not just " and \. A backslash at the very end is kept as it is, and the text is then
  // unterminated. Example: "a \"b\"" gives a "b".
  size_t i = 0;
  while (i < rest.size() && rest[i] == ' ') ++i;
  if (i >= rest.size() || rest[i] != '"') return std::nullopt;
  std::string out;
  for (++i; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '\\' && i + 1 < rest.size()) {
      out += rest[++i];
    } else if (c == '"') {
      for (size_t j = i + 1; j < rest.size(); ++j)
        if (rest[j] != ' ' && rest[j] != '\t') return std::nullopt;
      return out;
    } else {
      out += c;
    }
  }
  // No closing quote was found.
  return std::nullopt;
}

// A word of the script quoted back in a message: escaped and shortened.
std::string Quoted(const std::string& word) {
  return "'" + PrintableExcerpt(word) + "'";
}

// Must run before the words are split, so that "expect \"#1\"" keeps its text. Inside quotes a
// backslash skips the next character, so \" does not close the quote; outside quotes it is plain.
std::string StripComment(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && quoted) {
      ++i;
    } else if (line[i] == '"') {
      quoted = !quoted;
    } else if (line[i] == '#' && !quoted) {
      return line.substr(0, i);
    }
  }
  return line;
}
}  // namespace

// Returns 0 on success or when it stops early, otherwise errno (or EIO if errno was not set).
// errno is cleared before each fread so that an old value is not reported.
int ReadScriptBytes(FILE* f, std::string* text) {
  text->clear();
  char chunk[65536];
  size_t lineLength = 0;  // bytes of the last line read so far
  for (;;) {
    errno = 0;
    const size_t got = std::fread(chunk, 1, sizeof chunk, f);
    text->append(chunk, got);
    // Tracks the length of the current line across chunk borders.
    for (size_t i = 0; i < got; ++i) lineLength = chunk[i] == '\n' ? 0 : lineLength + 1;
    // text keeps the over-long line's first bytes, so the parser later reports it with its line
    // number and the rest of the file is never read. The +1 leaves room for a '\r'.
    if (lineLength > kLongestScriptLine + 1) return 0;  // the parser refuses that line
    if (got < sizeof chunk) {
      if (std::ferror(f)) return errno ? errno : EIO;
      return 0;
    }
  }
}

namespace {
// One line without its end ("\n", or "\r\n"); false at the end of the input. A line longer than
// kLongestScriptLine is cut there and *tooLong set, so the rest of it is never held.
bool ReadLine(std::istream& in, std::string& line, bool* tooLong) {
  line.clear();
  *tooLong = false;
  // noskipws is true so that leading whitespace stays in the line. Characters are then taken
  // straight from the stream buffer.
  std::istream::sentry started(in, true);
  if (!started) return false;
  std::streambuf* buffer = in.rdbuf();
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // failbit is set only when nothing was read, so a last line without '\n' is still returned.
      if (line.empty()) in.setstate(std::ios::failbit);
      break;
    }
    if (c == '\n') break;
    // The check comes before the append, so a line can reach kLongestScriptLine + 1 bytes, the
    // extra one being a '\r'. The next byte stops reading and leaves the rest in the stream.
    if (line.size() > kLongestScriptLine) {  // room for a "\r" before the end
      *tooLong = true;
      return true;
    }
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Catches a line one byte over the limit that did not end in '\r'.
  if (line.size() > kLongestScriptLine) *tooLong = true;
  return !line.empty() || !in.fail();
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

// Blank lines and comment-only lines still count in lineNo, so error numbers match the file's
// lines.
ParsedScript ParseKeyScript(std::istream& in) {
  ParsedScript out;
  std::string raw;
  int lineNo = 0;
  // Returns a copy of out, so the commands parsed before the bad line are kept.
  auto fail = [&](const std::string& message) {
    out.error = ScriptError{lineNo, message};
    return out;
  };
  bool tooLong = false;
  while (ReadLine(in, raw, &tooLong)) {
    ++lineNo;
    if (tooLong) return fail("line longer than " + std::to_string(kLongestScriptLine) + " bytes");
    // An editor's "UTF-8 with BOM" puts the mark before the first command.
    if (lineNo == 1 && raw.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
      raw.erase(0, kByteOrderMark.size());
    std::string line = StripComment(raw);
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb)) continue;
    std::string rest;
    // rest keeps the text after the verb whole, because a quoted argument may contain spaces. args
    // splits it for every other command.
    std::getline(words, rest);
    std::istringstream restWords(rest);
    std::vector<std::string> args;
    for (std::string w; restWords >> w;) args.push_back(w);

    ScriptCommand cmd{};
    cmd.line = lineNo;
    // Checked in this order: key names first, then single digits, then command words.
    if (int key = KeyByScriptName(verb); key >= 0) {
      if (!args.empty()) return fail(Quoted(verb) + " takes no argument");
      cmd.kind = ScriptCommand::Press;
      cmd.key = key;
      out.commands.push_back(cmd);
    } else if (verb.size() == 1 && KeyForDigit(verb[0]) >= 0) {
      if (!args.empty()) return fail("a digit takes no argument");
      cmd.kind = ScriptCommand::Press;
      cmd.key = KeyForDigit(verb[0]);
      out.commands.push_back(cmd);
    } else if (verb == "type") {
      if (args.size() != 1) return fail("type takes one run of digits");
      // Each digit becomes its own Press with the same line number, so "type 15" gives two
      // presses.
      for (char c : args[0]) {
        if (KeyForDigit(c) < 0) return fail("type takes digits only: " + Quoted(args[0]));
        cmd.kind = ScriptCommand::Press;
        cmd.key = KeyForDigit(c);
        out.commands.push_back(cmd);
      }
    } else if (verb == "hold") {
      if (args.size() != 2)
        return fail("hold takes a key and a duration, such as: hold down 1500ms");
      cmd.kind = ScriptCommand::Hold;
      cmd.key = KeyByScriptName(args[0]);
      // hold also takes a digit as its key.
      if (cmd.key < 0 && args[0].size() == 1) cmd.key = KeyForDigit(args[0][0]);
      if (cmd.key < 0)
        return fail("unknown key " + Quoted(args[0]) + "; keys are " + ScriptKeyNames());
      auto d = ParseDuration(args[1]);
      if (!d) return fail("bad duration " + Quoted(args[1]) + "; hold takes " + kDurationForms);
      // Durations longer than kLongestWaitMs are refused, the same limit wait uses.
      if (*d > kLongestWaitMs) return fail("hold longer than 1000h: " + Quoted(args[1]));
      cmd.durationMs = *d;
      out.commands.push_back(cmd);
    } else if (verb == "wait") {
      if (args.size() != 1) return fail(std::string("wait takes ") + kDurationForms);
      auto d = ParseDuration(args[0]);
      if (!d) return fail("bad duration " + Quoted(args[0]) + "; wait takes " + kDurationForms);
      if (*d > kLongestWaitMs) return fail("wait longer than 1000h: " + Quoted(args[0]));
      cmd.kind = ScriptCommand::Wait;
      cmd.durationMs = *d;
      out.commands.push_back(cmd);
    } else if (verb == "shot" || verb == "expect-shot") {
      if (args.size() != 1) return fail(verb + " takes one file name");
      cmd.kind = verb == "shot" ? ScriptCommand::Shot : ScriptCommand::ExpectShot;
      cmd.argument = args[0];
      out.commands.push_back(cmd);
    } else if (verb == "expect" || verb == "expect-not" || verb == "expect-current") {
      auto text = QuotedArgument(rest);
      if (!text) return fail(verb + " takes one \"quoted text\"");
      cmd.kind = verb == "expect"       ? ScriptCommand::Expect
                 : verb == "expect-not" ? ScriptCommand::ExpectNot
                                        : ScriptCommand::ExpectCurrent;
      cmd.argument = *text;
      out.commands.push_back(cmd);
    } else if (verb == "text") {
      if (!args.empty()) return fail("text takes no argument");
      cmd.kind = ScriptCommand::Text;
      out.commands.push_back(cmd);
    } else {
      return fail("unknown command " + Quoted(verb) + "; commands are a key name (" +
                  ScriptKeyNames() + "), a digit, " + ScriptCommandWords());
    }
  }
  // Reached only if no line failed. The read error is reported at the last line number read.
  if (in.bad()) {
    out.error = ScriptError{lineNo, "read error"};
  }
  return out;
}
