/*
 * Parses BDF text line by line. ParseBdf scans the header for STARTFONT, FONT_ASCENT and
 * FONT_DESCENT, and hands each STARTCHAR to ReadGlyph. ReadGlyph reads that glyph's keywords and
 * places its cropped bitmap into full-height rows of 16-bit words. Both share one Reader, whose
 * line count gives every error its "line N:" prefix. Unencoded glyphs are dropped, and a code
 * defined twice fails the parse.
 */
#include "tools/bdf_font.h"

#include <sstream>

namespace {

struct Reader {
  std::istringstream in;
  int line = 0;
  std::string error;

  bool Next(std::string& text) {
    if (!std::getline(in, text)) return false;
    ++line;
    // Strips the CR of a CRLF line end, so keywords and hex rows compare the same as in LF files.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return true;
  }
  bool Fail(const std::string& what) {
    error = "line " + std::to_string(line) + ": " + what;
    return false;
  }
};

std::string Keyword(const std::string& text) {
  return text.substr(0, text.find(' '));
}

// Reads up to 16 hex digits (64 bits) as one number, first digit highest. count is the number of
// bits given, 4 a digit, so "C0" gives bits 0xC0 and count 8.
bool HexRow(const std::string& text, uint64_t& bits, int& count) {
  if (text.empty() || text.size() > 16) return false;
  bits = 0;
  for (char c : text) {
    int v = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                   : -1;
    if (v < 0) return false;
    bits = bits << 4 | static_cast<uint64_t>(v);
  }
  count = static_cast<int>(text.size()) * 4;
  return true;
}

// Reads one glyph from STARTCHAR up to ENDCHAR; code is -1 for an unencoded glyph.
bool ReadGlyph(Reader& r, int ascent, BdfGlyph& glyph, int& code) {
  // bbxW -1 and code -2 mark BBX and ENCODING as not yet seen. Code -1 is a real value, the
  // unencoded glyph.
  int bbxW = -1, bbxH = 0, bbxX = 0, bbxY = 0;
  code = -2;
  std::string text;
  while (r.Next(text)) {
    std::istringstream fields(text);
    std::string key;
    fields >> key;
    if (key == "ENCODING") {
      if (!(fields >> code)) return r.Fail("bad ENCODING");
    } else if (key == "DWIDTH") {
      if (!(fields >> glyph.width) || glyph.width < 1 || glyph.width > 16)
        return r.Fail("DWIDTH must be 1-16 pixels");
    } else if (key == "BBX") {
      if (!(fields >> bbxW >> bbxH >> bbxX >> bbxY) || bbxW < 0 || bbxH < 0)
        return r.Fail("bad BBX");
    } else if (key == "BITMAP") {
      if (code == -2) return r.Fail("glyph without ENCODING");
      if (glyph.width == 0) return r.Fail("glyph without DWIDTH");
      if (bbxW < 0) return r.Fail("glyph without BBX");
      const int height = static_cast<int>(glyph.rows.size());
      for (int row = 0; row < bbxH; ++row) {
        uint64_t bits;
        int count;
        if (!r.Next(text) || !HexRow(text, bits, count) || count < bbxW)
          return r.Fail("bad bitmap row");
        // The bitmap's bottom sits bbxY rows above the baseline, which lies ascent rows below the
        // top. With ascent 3 and BBX 2 2 1 0, bitmap row 0 lands at y = 3 - 2 + 0 = 1.
        const int y = ascent - (bbxY + bbxH) + row;
        for (int col = 0; col < bbxW; ++col) {
          // Bits are counted from the left of the padded hex row, so column 0 is bit count - 1,
          // and padding bits past bbxW are never looked at.
          if (!(bits >> (count - 1 - col) & 1)) continue;
          const int x = bbxX + col;
          if (x < 0 || x >= glyph.width || y < 0 || y >= height)
            return r.Fail("ink outside the glyph's width or the font's rows");
          // Column x of the cell becomes bit 15 - x of the row word.
          glyph.rows[y] |= static_cast<uint16_t>(0x8000u >> x);
        }
      }
      if (!r.Next(text) || Keyword(text) != "ENDCHAR") return r.Fail("ENDCHAR expected");
      return true;
    } else if (key == "ENDCHAR") {
      return r.Fail("glyph without BITMAP");
    }
  }
  return r.Fail("file ends inside a glyph");
}

}  // namespace

bool ParseBdf(const std::string& text, BdfFont& font, std::string& error) {
  Reader r{std::istringstream(text), 0, {}};
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(r.line) + ": " + what;
    return false;
  };
  int ascent = -1, descent = -1;
  std::string line;
  bool started = false;
  while (r.Next(line)) {
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "STARTFONT") {
      started = true;
    } else if (key == "FONT_ASCENT") {
      fields >> ascent;
    } else if (key == "FONT_DESCENT") {
      fields >> descent;
    } else if (key == "STARTCHAR") {
      if (!started) return fail("not a BDF file");
      // Ascent and descent must both have appeared before the first glyph, together giving 1-64
      // rows.
      if (ascent < 0 || descent < 0 || ascent + descent < 1 || ascent + descent > 64)
        return fail("FONT_ASCENT and FONT_DESCENT missing");
      font.height = ascent + descent;
      BdfGlyph glyph;
      glyph.rows.assign(static_cast<size_t>(font.height), 0);
      int code;
      const int startLine = r.line;
      if (!ReadGlyph(r, ascent, glyph, code)) {
        error = r.error;
        return false;
      }
      if (code < 0) continue;  // an unencoded glyph has no place in the layout
      // The first definition of a code keeps its place in the map; a second one fails, reported at
      // its own STARTCHAR line.
      if (!font.glyphs.emplace(code, std::move(glyph)).second) {
        error = "line " + std::to_string(startLine) + ": code " + std::to_string(code) +
                " defined twice";
        return false;
      }
    }
  }
  if (!started) return fail("not a BDF file");
  return true;
}
