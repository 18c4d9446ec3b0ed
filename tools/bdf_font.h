// Reads a bitmap font in BDF form (the plain-text format of X11 font editors) into full-height
// glyph rows, whatever box each glyph's bitmap was saved with.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct BdfGlyph {
  int width = 0;               // advance in pixels, 1-16
  std::vector<uint16_t> rows;  // one word per row from the top of the cell; bit 15 is leftmost
};

struct BdfFont {
  int height = 0;  // FONT_ASCENT + FONT_DESCENT
  std::map<int, BdfGlyph> glyphs;
};

// Parses the text of a BDF file. On failure returns false with error set to "line N: what".
// A glyph whose ink falls outside its advance width or the font's rows is an error: the
// instrument draws only the first width columns of each row.
bool ParseBdf(const std::string& text, BdfFont& font, std::string& error);
