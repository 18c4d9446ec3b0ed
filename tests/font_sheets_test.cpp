// A sheet of every glyph of each font, compared with tests/golden/font<N>.png. The sheets are
// for review by eye: each glyph sits in its advance box (pale yellow) on a grey grid, enlarged
// three times; rows 0-15 are codes 0-255, rows 16-19 the Cyrillic set for codes 192-255.
// Regenerate after a deliberate font change: see tests/golden/README.md.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/headless/png_file.h"
#include "tests/support/review_sheet.h"
#include "ui/font.h"

namespace {

constexpr int kScale = 3;

RgbImage FontSheet(int font) {
  const FontRecord& f = FontTable[font];
  int widest = 0;
  for (int code = 0; code < 256; ++code) widest = std::max<int>(widest, f.widths[0][code]);
  const int cellW = widest + 2, cellH = f.height + 2;
  RgbImage sheet;
  sheet.width = 16 * cellW * kScale;
  sheet.height = 20 * cellH * kScale;
  sheet.rgb.assign(static_cast<size_t>(sheet.width) * sheet.height * 3, 160);
  auto paint = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    for (int dy = 0; dy < kScale; ++dy) {
      for (int dx = 0; dx < kScale; ++dx) {
        uint8_t* p =
            &sheet
                 .rgb[((static_cast<size_t>(y) * kScale + dy) * sheet.width + x * kScale + dx) * 3];
        p[0] = r, p[1] = g, p[2] = b;
      }
    }
  };
  auto glyph = [&](int slot, int index, int cell) {
    const uint16_t* rows = f.glyphs[slot] + index * f.height;
    const int x0 = cell % 16 * cellW + 1, y0 = cell / 16 * cellH + 1;
    for (int r = 0; r < f.height; ++r)
      for (int j = 0; j < f.widths[slot][index]; ++j) {
        if (rows[r] & (0x8000 >> j))
          paint(x0 + j, y0 + r, 0, 0, 0);
        else
          paint(x0 + j, y0 + r, 255, 255, 210);
      }
  };
  for (int code = 0; code < 256; ++code) glyph(0, code, code);
  for (int i = 0; i < 64; ++i) glyph(1, i, 256 + i);
  return sheet;
}

TEST(FontSheets, MatchTheGoldenPictures) {
  for (int font = 0; font < kFontCount; ++font)
    ExpectGoldenSheet("font" + std::to_string(font) + ".png", FontSheet(font), "fonts");
}

}  // namespace
