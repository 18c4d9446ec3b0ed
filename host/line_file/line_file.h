// Line files: a virtual line in TOML, every quantity with its unit in the key name. Reading is
// strict (an unknown key, a value of the wrong kind or out of its range is refused with the file,
// the line and what was expected) and never trusts the text; printing writes a line so that
// reading it back gives the same description.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "host/line_description.h"

struct LineFileResult {
  bool ok = false;
  LineDescription line;
  std::string error;  // "file:line: what was expected"
};

// text: the file's content; fileName: how messages name it.
LineFileResult ReadLineFile(std::string_view text, const std::string& fileName);

// The line in the file format, with a comment naming it.
std::string LineFileText(const LineDescription& line);

// The presets the programs carry, each a line file of resources/lines/.
struct LinePreset {
  const char* name;
  const char* title;  // one line for lists and menus
  const char* text;   // the line file
};
const std::vector<LinePreset>& LinePresets();

// A preset by name, or a line file by path: "file: reason" or "file:line: ..." on failure. A
// name that is neither a preset nor a readable file is reported with the presets' names.
LineFileResult LoadLine(const std::string& presetOrPath);

// The line a key movie was recorded on, in a line file beside the movie: KORVANmv.dat has
// KORVANmv.line (the movie's own format stays as it is). A movie without one was recorded on the
// demonstration values.
std::string MovieLinePath(const std::string& moviePath);
// Writes the line beside the movie, or removes an old one when line is null. "" or the reason.
std::string WriteMovieLine(const std::string& moviePath, const LineDescription* line);
// The movie's line: ok with the line, or not ok with an empty error when the movie has none.
LineFileResult ReadMovieLine(const std::string& moviePath);
