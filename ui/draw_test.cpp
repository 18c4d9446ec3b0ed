/*
 * Tests the drawing primitives against the pixel frame. Each test starts from a white screen after
 * resetting all state, draws, then counts the pixels of one colour or reads single pixels.
 * Table-driven tests call SetUp again before each case so that one case's pixels never reach the
 * next count. The tests cover line cutting, frames, the role mapping, inversion and its extra
 * highlight column, the colour setters with ClearScreen, and how the text and palette maps agree.
 */
#include "ui/draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "firmware/reset_all.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/language.h"
#include "ui/pixel.h"
#include "ui/screen_frame.h"
#include "ui/text.h"

namespace {

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    // A white screen means any count of another colour starts at zero.
    FillRect(0, 0, kLcdWidth, kLcdHeight, 15);
  }
  // The x positions on row y that hold the colour.
  static std::vector<int> ColumnsWith(int y, int32_t colour) {
    std::vector<int> xs;
    for (int x = 0; x < kLcdWidth; ++x) {
      if (GetPixel(x, y) == colour) xs.push_back(x);
    }
    return xs;
  }
  static int CountColour(int32_t colour) {
    int n = 0;
    // Counts over the whole frame, so pixels drawn anywhere, including wrapped onto another row,
    // show up.
    for (int32_t v : lcd.frame) n += v == colour;
    return n;
  }
};

TEST_F(DrawTest, LinesFollowTheUnsignedRules) {
  struct Case {
    const char* what;
    std::function<void()> draw;
    int expectedPixels;
  };
  // On the 320-pixel-wide, 240-high screen: 300 + 30 is cut to columns 300-319 (20 pixels), 310
  // plus the largest length is cut to 10, and a vertical line from row 230 fits with length 10
  // (ending at 240) but not with length 20, which draws nothing.
  const Case cases[] = {
      {"cut at the right edge", [] { HorizontalLine(300, 5, 30, 4); }, 20},
      {"ends exactly at the edge", [] { HorizontalLine(0, 5, 320, 4); }, 320},
      {"length 0", [] { HorizontalLine(10, 5, 0, 4); }, 0},
      {"negative x", [] { HorizontalLine(static_cast<uint32_t>(-5), 5, 30, 4); }, 0},
      {"x 320", [] { HorizontalLine(320, 5, 1, 4); }, 0},
      {"huge length cut too", [] { HorizontalLine(310, 5, 0xFFFFFFFFu, 4); }, 10},
      {"vertical not cut at the bottom", [] { VerticalLine(7, 230, 20, 4); }, 0},
      {"vertical to the bottom", [] { VerticalLine(7, 230, 10, 4); }, 10},
      {"vertical negative x", [] { VerticalLine(static_cast<uint32_t>(-1), 0, 5, 4); }, 0},
      {"vertical x 320", [] { VerticalLine(320, 0, 5, 4); }, 0},
      {"vertical length 0", [] { VerticalLine(7, 0, 0, 4); }, 0},
  };
  for (const Case& c : cases) {
    // Restores the white screen so only this case's pixels are counted.
    SetUp();
    c.draw();
    EXPECT_EQ(CountColour(4), c.expectedPixels) << c.what;
  }
  SetUp();
  HorizontalLine(300, 5, 30, 4);
  ASSERT_EQ(ColumnsWith(5, 4).front(), 300);
  EXPECT_EQ(ColumnsWith(5, 4).back(), 319);
  // Exactly 20 pixels, all from 300 to 319 on row 5, means nothing was carried onto row 6 at
  // columns 0-9.
  EXPECT_EQ(CountColour(4), 20) << "nothing wraps onto the next row";
}

TEST_F(DrawTest, FrameDrawsTheFourEdges) {
  DrawFrame(10, 20, 5, 4, 0);
  const std::vector<std::string> expected = {"#####", "#...#", "#...#", "#####"};
  for (int row = 0; row < 4; ++row) {
    std::string seen;
    for (int x = 10; x < 15; ++x) seen += GetPixel(x, 20 + row) == 0 ? '#' : '.';
    EXPECT_EQ(seen, expected[row]) << "row " << row;
  }
  // Two rows of 5 plus two side columns of 2 inner rows: 10 + 4 = 14, each corner counted once.
  EXPECT_EQ(CountColour(0), 14);
}

TEST_F(DrawTest, RoleVariantsMapTheRoleToAColour) {
  struct Case {
    int32_t role;
    int32_t colour;
  };
  // Roles in use: 0 erases in white, 1 black, 8 white, 12 grey.
  const Case cases[] = {{0, 15}, {1, 0}, {8, 15}, {12, 7}};
  for (const Case& c : cases) {
    // Colour 5 is none of the mapped colours, so every pixel counted afterwards was drawn by the
    // role calls.
    FillRect(0, 0, kLcdWidth, kLcdHeight, 5);
    RoleBox(0, 0, 2, 2, c.role);
    RoleLine(0, 10, 3, c.role);
    RoleVerticalLine(0, 20, 3, c.role);
    RoleFrame(10, 10, 3, 3, c.role);
    EXPECT_EQ(CountColour(c.colour), 4 + 3 + 3 + 8) << "role " << c.role;
  }
  FillRect(0, 0, kLcdWidth, kLcdHeight, 5);
  // Role 16 and role -1 both lie outside 0-15, so the screen must stay entirely colour 5.
  RoleBox(0, 0, 2, 2, 16);
  RoleLine(0, 10, 3, -1);
  EXPECT_EQ(CountColour(5), kLcdWidth * kLcdHeight) << "roles outside 0-15 draw nothing";
}

TEST_F(DrawTest, InvertBoxTurnsBlackOnWhiteIntoWhiteOnBlackAndBack) {
  SetNormalColours();
  // Seven black pixels, at x = 40, 43, ..., 58.
  for (int x = 40; x < 60; x += 3) SetPixel(x, 50, 0);  // black "text" on white
  const std::vector<int32_t> before(std::begin(lcd.frame), std::end(lcd.frame));

  InvertBox(40, 50, 20, 5);
  // A pixel in the foreground colour (0) is not the background, so it becomes the background (15);
  // the white ones beside it become black.
  EXPECT_EQ(GetPixel(40, 50), 15);
  EXPECT_EQ(GetPixel(41, 50), 0);
  EXPECT_EQ(GetPixel(41, 54), 0);
  EXPECT_EQ(GetPixel(39, 50), 15) << "left of the box";
  EXPECT_EQ(GetPixel(60, 50), 15) << "right of the box";
  EXPECT_EQ(GetPixel(41, 55), 15) << "below the box";
  // Of the 100 pixels in the box, the 7 black ones turn white and the other 93 turn black.
  EXPECT_EQ(CountColour(0), 20 * 5 - 7);

  InvertBox(40, 50, 20, 5);
  // The area holds only two colours, so a second inversion gives back every pixel.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), std::begin(lcd.frame)));
}

// A highlighted text keeps its first letter whole: where the letter has its stroke in its first
// column, the column left of it is dark, so the stroke (now light) does not run into the light
// area beside the bar. Every glyph of every font in every language.
TEST_F(DrawTest, HighlightedTextKeepsTheStrokeOfItsFirstColumn) {
  constexpr int32_t kX = 50, kY = 50;
  int32_t checked = 0;
  for (int32_t column = 0; column < kLanguageCount; ++column) {
    const int32_t language = LanguageOfColumn(column);
    SetLanguageRef(&language);
    for (int32_t font = 0; font < kFontCount; ++font) {
      SelectFont(font);
      for (int32_t code = 1; code < 256; ++code) {
        const auto c = static_cast<uint8_t>(code);
        const int32_t width = CharWidth(c);
        // A zero width means the font has no glyph for this code.
        if (width == 0) continue;
        FillRect(0, 0, kLcdWidth, kLcdHeight, 15);
        SetNormalColours();
        SetCursor(kX, kY);
        DrawChar(c);
        std::vector<int32_t> strokeRows;
        for (int32_t y = kY; y < kY + FontHeight(); ++y)
          if (GetPixel(kX, y) == 0) strokeRows.push_back(y);
        // Only glyphs with a stroke in their first column can lose it to the highlight.
        if (strokeRows.empty()) continue;
        // The width passed is one more than the glyph, as the text editor's field highlight passes
        // its width plus one.
        HighlightText(kX, kY, width + 1, FontHeight());
        for (int32_t y : strokeRows) {
          ASSERT_EQ(GetPixel(kX, y), 15);
          EXPECT_EQ(GetPixel(kX - 1, y), 0)
              << "font " << font << " language column " << column << " code " << code;
        }
        ++checked;
      }
    }
  }
  // Language and font are globals, so they go back to their defaults for the later tests.
  SetLanguageRef(nullptr);
  SelectFont(kDefaultFont);
  // Guards against a loop that skipped every glyph and so proved nothing.
  EXPECT_GT(checked, 100);
}

TEST_F(DrawTest, InvertBoxTurnsAnyOtherColourIntoTheBackground) {
  SetGreyColours();
  SetPixel(5, 5, 10);
  SetPixel(6, 5, 7);
  // Under the grey colours the background is 15: colour 10 and the foreground 7 are both not the
  // background, so both become 15.
  InvertBox(5, 5, 2, 1);
  EXPECT_EQ(GetPixel(5, 5), 15);
  EXPECT_EQ(GetPixel(6, 5), 15);
}

TEST_F(DrawTest, InvertBoxOverTheEdgeInvertsWhatIsOnScreen) {
  SetNormalColours();
  // The box runs from 310 to 329 and from 235 to 254; only its 10 x 5 on-screen part exists, and
  // it turns from white to black.
  InvertBox(310, 235, 20, 20);
  EXPECT_EQ(CountColour(0), 10 * 5);
  EXPECT_EQ(GetPixel(319, 239), 0);
}

TEST_F(DrawTest, ColourSettersAndClearScreen) {
  struct Case {
    void (*set)();
    int32_t foreground, background;
  };
  const Case cases[] = {
      {SetNormalColours, 0, 15}, {SetInverseColours, 15, 0}, {SetGreyColours, 7, 15}};
  for (const Case& c : cases) {
    // Colour 5 differs from every background tested, so ClearScreen must have written each checked
    // pixel.
    FillRect(0, 0, kLcdWidth, kLcdHeight, 5);
    c.set();
    EXPECT_EQ(drawState.foreground, c.foreground);
    EXPECT_EQ(drawState.background, c.background);
    ClearScreen();
    // Between the status line and the soft-key bar the screen is the background.
    for (int y = 9; y < 227; ++y) {
      EXPECT_EQ(ColumnsWith(y, c.background).size(), size_t{kLcdWidth}) << "row " << y;
    }
  }
}

TEST_F(DrawTest, ToolkitColoursLookTheSameInTextAndBoxes) {
  for (int colour : {0, 7, 15}) EXPECT_EQ(TextColourMap[colour], colour);
  // Background 8: white text cells, black boxes.
  EXPECT_EQ(TextColourMap[8], 15);
  // A sum of zero means all three channels are zero: palette entry 8 is black.
  EXPECT_EQ(lcdPalette[8].red + lcdPalette[8].green + lcdPalette[8].blue, 0);
}

}  // namespace
