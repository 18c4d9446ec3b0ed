// Key scripts: one command per line, '#' starts a comment.
//   power | f1 | f2 | f3 | f4 | pgup | up | pgdn | esc | left | help | right | enter | del |
//   down | print | start      press that key once
//   0 ... 9                   press the key that carries that digit
//   type DIGITS               press the digit keys in turn
//   hold KEY DURATION         hold the key button
//   wait DURATION             let instrument time pass (250ms, 2s, 1.5s, 2min)
//   shot FILE.png             write the display now
//   expect-shot FILE.png      fail unless the display equals the picture (path relative to the
//                             script)
//   expect "TEXT" | expect-not "TEXT" | expect-current "TEXT"
//   text                      print the visible text now
// A script may start with a UTF-8 byte-order mark (editors that save "UTF-8 with BOM"); a line is
// at most kLongestScriptLine bytes long.
#pragma once
#include <cstdint>
#include <cstdio>
#include <istream>
#include <optional>
#include <string>
#include <vector>

struct ScriptCommand {
  enum Kind { Press, Hold, Wait, Shot, ExpectShot, Expect, ExpectNot, ExpectCurrent, Text } kind;
  int line = 0;
  int key = -1;             // Press, Hold
  uint64_t durationMs = 0;  // Hold, Wait
  std::string argument;     // Shot, ExpectShot: path; Expect*: the text
};

struct ScriptError {
  int line;
  std::string message;
};

// The longest line a script may have, in bytes without its line end. A longer one is refused
// (and reading stops there: /dev/zero is not read to the end of memory).
constexpr size_t kLongestScriptLine = 4096;

// Reads a script file whole into *text, or as far as its first line that is too long (the parser
// then names that line). Returns 0, or the errno of a failed read (a closed standard input, a
// directory, an I/O error).
int ReadScriptBytes(FILE* f, std::string* text);

// Parses a whole script; on the first bad line returns the error instead.
struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;
};
ParsedScript ParseKeyScript(std::istream& in);

// The longest wait or hold a script may ask for: 1000 hours of instrument time (about half a
// minute of real time). Longer ones are refused.
constexpr uint64_t kLongestWaitMs = 1000ULL * 3600 * 1000;

// The commands of the language, for the help, the manual and the error messages: the word that
// starts the line, its whole form and what it does. The key names and digits come first.
struct ScriptCommandForm {
  const char* word;  // "wait"; "KEY" and "DIGIT" stand for every key name and digit
  const char* form;  // "wait DURATION"
  const char* what;  // "let instrument time pass"
};
extern const ScriptCommandForm kScriptCommandForms[];
extern const int kScriptCommandFormCount;
// "type, hold, wait, ...": the command words (besides the key names and digits), as a message
// lists them.
std::string ScriptCommandWords();
// "power f1 f2 ... start": every key name, as a message lists them.
std::string ScriptKeyNames();

// "250ms", "2s", "1.5s", "2min", "3h" -> milliseconds.
std::optional<uint64_t> ParseDuration(const std::string& word);
// A key name of the scripts ("enter", "f1", ...) -> key index, or -1.
int KeyByScriptName(const std::string& name);
// The key that carries a digit '0'-'9', or -1.
int KeyForDigit(char digit);
