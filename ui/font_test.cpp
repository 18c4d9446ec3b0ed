/*
 * Checks the bitmap font data through the text-state functions: heights and widths of each font,
 * which codes are blank spacers and which are solid blocks standing for missing glyphs, that the
 * visible-text layer names exactly those blocks, and that only language slot 1 replaces the upper
 * half. Every test starts from ResetAllState, so a font selected in one test does not leak into
 * the next.
 */
#include "ui/font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "firmware/reset_all.h"
#include "ui/glyph_text.h"

namespace {

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllState(); }
};

// Reads FontTable directly rather than textState, so it works whatever font is selected; for slots
// 1-4 the index counts from code 192.
const uint16_t* Glyph(int font, int slot, int index) {
  return FontTable[font].glyphs[slot] + index * FontTable[font].height;
}

// A solid block: the same row all the way down, ink from the left edge, at least two wide.
bool IsBlock(int font, int code) {
  const uint16_t* rows = Glyph(font, 0, code);
  const uint16_t first = rows[0];
  for (int r = 0; r < FontTable[font].height; ++r)
    if (rows[r] != first) return false;
  // Counts set bits from bit 15 rightwards, then requires the row to be exactly those bits: 0xFC00
  // passes as six wide, while 0xF7FF fails at its gap.
  int ones = 0;
  while (ones < 16 && (first & (0x8000 >> ones))) ++ones;
  return ones >= 2 && first == static_cast<uint16_t>(0xFFFF << (16 - ones));
}

bool HasInk(int font, int slot, int index) {
  const uint16_t* rows = Glyph(font, slot, index);
  for (int r = 0; r < FontTable[font].height; ++r)
    if (rows[r]) return true;
  return false;
}

TEST_F(FontTest, HeightsAndWidthsOfTheFourFonts) {
  struct Metrics {
    int font, height, digit, space, widest;
  };
  // Each entry gives the height, the width of every digit, of space and of W, which the loops
  // below treat as the widest glyph.
  const Metrics fonts[] = {{0, 9, 5, 5, 6}, {1, 10, 6, 6, 9}, {2, 11, 6, 6, 9}, {3, 16, 9, 9, 11}};
  for (const Metrics& m : fonts) {
    SelectFont(m.font);
    EXPECT_EQ(FontHeight(), m.height) << m.font;
    for (char d = '0'; d <= '9'; ++d) EXPECT_EQ(CharWidth(d), m.digit) << m.font << d;
    EXPECT_EQ(CharWidth(' '), m.space) << m.font;
    EXPECT_EQ(CharWidth('W'), m.widest) << m.font;
    // No glyph of any slot is wider than W, so a grid of W-wide cells holds every character.
    for (int code = 0; code < 256; ++code)
      EXPECT_LE(FontTable[m.font].widths[0][code], m.widest) << m.font << " " << code;
    // Only slot 1 is checked besides slot 0, since slots 2-4 point into slot 0's widths from code
    // 192.
    for (int i = 0; i < 64; ++i)
      EXPECT_LE(FontTable[m.font].widths[1][i], m.widest) << m.font << " cyrillic " << i;
    // Proportional: a narrow letter is narrower than a digit.
    EXPECT_LT(CharWidth('i'), m.digit) << m.font;
    EXPECT_LT(CharWidth('l'), m.digit) << m.font;
  }
}

TEST_F(FontTest, FontZeroIsFixedOutsideAscii) {
  SelectFont(0);
  for (int code = 0; code < 256; ++code) {
    const int width = CharWidth(static_cast<uint8_t>(code));
    if (code >= 32 && code <= 126) {
      EXPECT_GE(width, 2) << code;
      EXPECT_LE(width, 6) << code;
    } else {
      EXPECT_EQ(width, 6) << code;
    }
  }
  // Its line-drawing characters join their neighbours: 196 is a full-width line, 179 a
  // full-height one.
  const uint16_t* across = Glyph(0, 0, 196);
  bool fullRow = false;
  // 0xFC00 is the six leftmost bits, the width of every code outside printable ASCII in font 0, so
  // some row of 196 must fill its whole cell.
  for (int r = 0; r < 9; ++r) fullRow |= (across[r] & 0xFC00) == 0xFC00;
  EXPECT_TRUE(fullRow);
  for (int r = 0; r < 9; ++r) EXPECT_NE(Glyph(0, 0, 179)[r], 0) << r;
}

TEST_F(FontTest, LayoutAHasItsGlyphsAndBlocksElsewhere) {
  // Codes that fonts 1-3 of layout A leave undefined; together with 160-191, added below, they
  // must draw as blocks.
  std::set<int> undefined = {9,   10,  11,  14,  127, 198, 208, 209, 216,
                             221, 222, 230, 231, 240, 241, 253, 254, 255};
  for (int code = 160; code < 192; ++code) undefined.insert(code);
  struct Font {
    int font;
    std::set<int> lacks;
  };
  const Font fonts[] = {{1, {12, 13, 15, 135, 143}}, {2, {}}, {3, {135, 143}}};
  for (const Font& f : fonts) {
    SelectFont(f.font);
    // Codes 1-8 are blank spacers whose width in pixels equals the code.
    for (int code = 1; code <= 8; ++code) {
      EXPECT_EQ(CharWidth(static_cast<uint8_t>(code)), code) << f.font;
      EXPECT_FALSE(HasInk(f.font, 0, code)) << f.font << " spacer " << code;
    }
    EXPECT_EQ(CharWidth(19), 1) << f.font;  // the one-pixel bar
    for (int code = 9; code < 256; ++code) {
      if (code == 32) continue;
      // A code is a block exactly when it is undefined or the font lacks it; every code but space
      // must have ink, so a block is never empty.
      const bool block = undefined.count(code) || f.lacks.count(code);
      EXPECT_EQ(IsBlock(f.font, code), block) << "font " << f.font << " code " << code;
      EXPECT_TRUE(HasInk(f.font, 0, code)) << "font " << f.font << " code " << code;
    }
  }
}

TEST_F(FontTest, VisibleTextCallsExactlyTheBlocksABlock) {
  const std::string block = "\u2588";
  for (int font = 0; font < kFontCount; ++font)
    for (int code = 1; code < 256; ++code)
      EXPECT_EQ(GlyphText(font, 0, static_cast<uint8_t>(code)) == block, IsBlock(font, code))
          << "font " << font << " code " << code;
}

// The text layer reads printable ASCII as itself without looking it up.
TEST_F(FontTest, PrintableAsciiReadsAsItselfInEveryFontAndLanguage) {
  for (int font = 0; font < kFontCount; ++font)
    for (int column = 0; column < 5; ++column)
      for (int code = 32; code < 127; ++code)
        EXPECT_EQ(std::string(GlyphText(font, column, static_cast<uint8_t>(code))),
                  std::string(1, static_cast<char>(code)))
            << "font " << font << " column " << column;
}

// Slots 2-4 alias slot 0 from code 192, so those languages draw the same upper half; slot 1 must
// differ from it in more than 64 glyph rows in total.
TEST_F(FontTest, OnlyTheRussianSlotChangesTheUpperHalf) {
  for (int font = 0; font < kFontCount; ++font) {
    const FontRecord& f = FontTable[font];
    for (int slot = 2; slot < 5; ++slot) {
      EXPECT_EQ(f.glyphs[slot], Glyph(font, 0, 192)) << font;
      EXPECT_EQ(f.widths[slot], f.widths[0] + 192) << font;
    }
    int differing = 0;
    for (int i = 0; i < 64; ++i)
      for (int r = 0; r < f.height; ++r)
        differing += Glyph(font, 1, i)[r] != Glyph(font, 0, 192 + i)[r];
    EXPECT_GT(differing, 64) << font;
  }
}

// 4 and -1 are outside 0-3, so font 3 and its 16 rows stay; ResetAllState then brings back
// kDefaultFont with its 11 rows.
TEST_F(FontTest, UnknownFontNumberKeepsTheCurrentFont) {
  SelectFont(3);
  SelectFont(4);
  SelectFont(-1);
  EXPECT_EQ(textState.font, 3);
  EXPECT_EQ(FontHeight(), 16);
  ResetAllState();
  EXPECT_EQ(textState.font, kDefaultFont);
  EXPECT_EQ(FontHeight(), 11);
}

}  // namespace
