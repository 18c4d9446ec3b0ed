#include "host/lcd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "host/host_state.h"
#include "ui/pixel.h"

namespace {

class LcdTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetHostState(); }
  // Every pixel a colour of its own place, so that a pixel written wrongly shows.
  static void PaintNoise() {
    for (int32_t y = 0; y < kLcdHeight; ++y) {
      int16_t row[kLcdWidth];
      for (int32_t x = 0; x < kLcdWidth; ++x) row[x] = ((y * kLcdWidth + x) * 7 + y) % 16;
      HostPutRow(0, y, row, kLcdWidth);
    }
  }
  static int CountColour(int32_t colour) {
    int n = 0;
    for (int32_t v : lcd.frame) n += v == colour;
    return n;
  }
};

TEST_F(LcdTest, IgnoredDrawingLeavesFrameAndDirtyFlagAlone) {
  struct Case {
    const char* what;
    void (*draw)();
  };
  const Case cases[] = {
      {"pixel x 320", [] { HostSetPixel(320, 0, 5, 0); }},
      {"pixel y 240", [] { HostSetPixel(0, 240, 5, 0); }},
      {"pixel x -1", [] { HostSetPixel(-1, 5, 5, 0); }},
      {"pixel colour 16", [] { HostSetPixel(3, 3, 16, 0); }},
      {"pixel colour -1", [] { HostSetPixel(3, 3, -1, 0); }},
      {"pixel page 1", [] { HostSetPixel(3, 3, 5, 1); }},
      {"box right edge off screen", [] { FillRect(300, 1, 30, 7, 5); }},
      {"box colour 16", [] { FillRect(0, 0, 10, 10, 16); }},
      {"box page 1", [] { HostFillBox(0, 0, 9, 9, 5, 1); }},
      {"box width 0", [] { FillRect(10, 10, 0, 5, 5); }},
      {"box height 0", [] { FillRect(10, 10, 5, 0, 5); }},
      {"box width 0 at x 0", [] { FillRect(0, 10, 0, 5, 5); }},
  };
  for (const Case& c : cases) {
    ResetHostState();
    c.draw();
    EXPECT_EQ(CountColour(5), 0) << c.what;
    EXPECT_FALSE(lcd.dirty) << c.what;
  }
}

TEST_F(LcdTest, BoxWhollyOnScreenIsDrawnInclusive) {
  FillRect(290, 1, 30, 7, 9);
  EXPECT_EQ(CountColour(9), 30 * 7);
  EXPECT_EQ(GetPixel(319, 7), 9);
  EXPECT_EQ(GetPixel(289, 1), 0);
  EXPECT_TRUE(lcd.dirty);
}

TEST_F(LcdTest, PixelReadsOffScreenAreZero) {
  FillRect(0, 0, 320, 240, 15);
  EXPECT_EQ(GetPixel(0, 0), 15);
  EXPECT_EQ(GetPixel(-1, 0), 0);
  EXPECT_EQ(GetPixel(0, 240), 0);
  EXPECT_EQ(HostGetPixel(0, 0, 1), 0);
}

TEST_F(LcdTest, PaletteIndexEightIsBlack) {
  EXPECT_EQ(lcdPalette[8].red + lcdPalette[8].green + lcdPalette[8].blue, 0);
  EXPECT_EQ(lcdPalette[7].red, 128);
  EXPECT_EQ(lcdPalette[15].blue, 255);
}

// The row-wise operations against the pixel rule they stand for, on a frame of every colour:
// the same pixels change and the dirty flag says whether any did.
TEST_F(LcdTest, RowWiseOperationsMatchThePixelRule) {
  struct Box {
    int32_t x, y, width, height;
  };
  const Box boxes[] = {{40, 50, 20, 5},   {310, 235, 20, 20}, {-5, -3, 10, 8},  {0, 0, 320, 240},
                       {100, 100, 0, 5},  {100, 100, 5, -1},  {320, 10, 5, 5},  {-10, 10, 5, 5},
                       {300, 230, 16, 9}, {5, 5, 17, 3},      {0, 239, 320, 1}, {319, 0, 1, 240},
                       {60, 70, 5, 4},    {61, 71, 11, 9},    {62, 72, 8, 2}};
  const int32_t colours[][2] = {{0, 15}, {15, 0}, {7, 15}, {-1, 15}, {0, 16}, {-1, 99}, {4, 4}};
  const uint16_t glyph[] = {0x8001, 0xFFFF, 0x0000, 0x5555, 0xAAAA, 0x1234, 0xF00F, 0x0F0F, 0x8000};
  auto paint = [] {
    PaintNoise();
    lcd.dirty = false;
  };
  for (const Box& b : boxes) {
    for (const auto& c : colours) {
      const int32_t fg = c[0], bg = c[1];
      // Inverting: the background colour becomes the foreground colour, all else the background.
      paint();
      std::vector<int32_t> expected(std::begin(lcd.frame), std::end(lcd.frame));
      bool changes = false;
      for (int32_t y = b.y; y < b.y + b.height; ++y)
        for (int32_t x = b.x; x < b.x + b.width; ++x) {
          const int32_t to = HostGetPixel(x, y, 0) == bg ? fg : bg;
          if (x < 0 || x >= kLcdWidth || y < 0 || y >= kLcdHeight || to < 0 || to > 15) continue;
          expected[y * kLcdWidth + x] = to;
          changes = true;
        }
      HostInvertBox(b.x, b.y, b.width, b.height, fg, bg);
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), std::begin(lcd.frame)))
          << "invert " << b.x << "," << b.y << " " << b.width << "x" << b.height << " " << fg << "/"
          << bg;
      EXPECT_EQ(lcd.dirty, changes) << "invert " << b.x << "," << b.y << " " << fg << "/" << bg;

      // A glyph cell (at most 9 rows of the glyph above): paper box, then the ink bits.
      if (b.height > 9) continue;
      paint();
      expected.assign(std::begin(lcd.frame), std::end(lcd.frame));
      HostFillBox(b.x, b.y, b.x + b.width - 1, b.y + b.height - 1, bg, 0);
      for (int32_t r = 0; r < b.height; ++r)
        for (int32_t j = 0; j < b.width && j < 16; ++j)
          if (glyph[r] & (0x8000u >> j)) HostSetPixel(b.x + j, b.y + r, fg, 0);
      expected.assign(std::begin(lcd.frame), std::end(lcd.frame));
      const bool expectedDirty = lcd.dirty;
      paint();
      HostDrawGlyph(b.x, b.y, b.width, b.height, glyph, fg, bg);
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), std::begin(lcd.frame)))
          << "glyph " << b.x << "," << b.y << " " << b.width << "x" << b.height << " " << fg << "/"
          << bg;
      EXPECT_EQ(lcd.dirty, expectedDirty) << "glyph " << b.x << "," << b.y << " " << fg;
    }
  }
}

// A line of cells draws exactly what the cells drawn one by one draw: every width from 1 to 16
// (groups of eight that end inside a cell and across cells), wider and empty cells, lines that
// end at the right edge or run past it, off the screen, and colours that draw nothing.
TEST_F(LcdTest, AGlyphLineDrawsWhatEachCellWould) {
  // Twelve rows: a cell starts at row 0, 1 or 2 of it and is at most ten rows tall.
  static const uint16_t glyph[] = {0x8001, 0xFFFF, 0x0000, 0x5555, 0xAAAA, 0x1234,
                                   0xF00F, 0x0F0F, 0x8000, 0x7FFE, 0x3C3C, 0xC3C3};
  struct Line {
    int32_t x, y, height;
    std::vector<int32_t> widths;
  };
  std::vector<int32_t> everyWidth;
  for (int32_t w = 1; w <= 16; ++w) everyWidth.push_back(w);
  const Line lines[] = {
      {.x = 3, .y = 4, .height = 10, .widths = everyWidth},
      {.x = 0, .y = 0, .height = 10, .widths = {6, 6, 6, 6, 6, 6, 6}},
      {.x = 100, .y = 50, .height = 7, .widths = {5, 3, 8, 1, 7, 16, 2}},
      {.x = 310, .y = 230, .height = 10, .widths = {6, 4}},
      {.x = 311, .y = 100, .height = 3, .widths = {6, 3}},
      {.x = 300, .y = 20, .height = 5, .widths = {9, 9, 9}},
      {.x = 200, .y = 235, .height = 9, .widths = {6, 6}},
      {.x = -2, .y = 10, .height = 4, .widths = {6, 6}},
      {.x = 40, .y = 60, .height = 6, .widths = {6, 0, 6}},
      {.x = 40, .y = 60, .height = 6, .widths = {20, 6}},
      {.x = 40, .y = 60, .height = 0, .widths = {6}},
  };
  const int32_t colours[][2] = {{0, 15}, {12, 1}, {4, 4}, {-1, 15}, {0, 16}};
  for (const Line& line : lines) {
    for (const auto& c : colours) {
      std::vector<GlyphCell> cells;
      for (size_t i = 0; i < line.widths.size(); ++i)
        cells.push_back({glyph + i % 3, line.widths[i]});
      PaintNoise();
      TakeDrawnRows();
      int32_t x = line.x;
      for (const GlyphCell& cell : cells) {
        HostDrawGlyph(x, line.y, cell.width, line.height, cell.rows, c[0], c[1]);
        x += cell.width;
      }
      const std::vector<LcdPixel> expected(std::begin(lcd.frame), std::end(lcd.frame));
      const LcdRows expectedRows = TakeDrawnRows();
      PaintNoise();
      TakeDrawnRows();
      HostDrawGlyphs(line.x, line.y, line.height, cells.data(), static_cast<int32_t>(cells.size()),
                     c[0], c[1]);
      const LcdRows rows = TakeDrawnRows();
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), std::begin(lcd.frame)))
          << line.x << "," << line.y << " " << cells.size() << " cells " << c[0] << "/" << c[1];
      EXPECT_EQ(rows.top, expectedRows.top);
      EXPECT_EQ(rows.bottom, expectedRows.bottom);
    }
  }
}

TEST_F(LcdTest, PutRowWritesTheColoursThatAreOnScreenAndValid) {
  const int16_t colours[] = {3, -1, 16, 5, 15, 300, 0, 7};
  struct Case {
    int32_t x, y;
    int expectedWrites;
  };
  // Five of the eight are colours 0-15; at x -3 the first three fall off the left edge (one of
  // them a colour), at x 316 the last four off the right (three of them colours).
  for (Case c : {Case{10, 10, 5}, Case{-3, 0, 4}, Case{316, 239, 2}, Case{0, 240, 0},
                 Case{0, -1, 0}, Case{320, 5, 0}}) {
    HostFillBox(0, 0, kLcdWidth - 1, kLcdHeight - 1, 9, 0);
    lcd.dirty = false;
    HostPutRow(c.x, c.y, colours, 8);
    EXPECT_EQ(kLcdWidth * kLcdHeight - CountColour(9), c.expectedWrites) << c.x << "," << c.y;
    EXPECT_EQ(lcd.dirty, c.expectedWrites > 0) << c.x << "," << c.y;
    for (int i = 0; i < 8; ++i) {
      if (colours[i] >= 0 && colours[i] <= 15 && c.x + i >= 0 && c.x + i < kLcdWidth && c.y >= 0 &&
          c.y < kLcdHeight) {
        EXPECT_EQ(GetPixel(c.x + i, c.y), colours[i]) << c.x << " + " << i;
      }
    }
  }
}

TEST_F(LcdTest, ResetClearsADrawnAndAFrozenFrame) {
  FillRect(10, 10, 5, 5, 9);
  HostSetPixel(319, 239, 3, 0);
  FreezeDisplay();
  ResetLcdState();
  EXPECT_EQ(CountColour(0), kLcdWidth * kLcdHeight);
  EXPECT_TRUE(std::all_of(std::begin(lcd.frozenFrame), std::end(lcd.frozenFrame),
                          [](LcdPixel p) { return p == 0; }));
  EXPECT_FALSE(lcd.dirty);
  // Each drawing operation counts as writing, also the glyph and the row.
  static const uint16_t rows[2] = {0x8000, 0};
  static const int16_t colours[1] = {4};
  for (auto draw :
       {+[] { HostDrawGlyph(300, 200, 6, 2, rows, 2, 7); }, +[] { HostPutRow(0, 239, colours, 1); },
        +[] { HostInvertBox(5, 5, 3, 3, 2, 0); }}) {
    draw();
    ResetLcdState();
    EXPECT_EQ(CountColour(0), kLcdWidth * kLcdHeight);
  }
}

}  // namespace
