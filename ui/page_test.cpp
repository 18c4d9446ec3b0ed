/*
 * Renders page texts on a screen filled with colour 15 and checks the visible text runs and pixel
 * colours, so colour-0 pixels counted in a region come from the page.
 */
#include "ui/page.h"

#include <gtest/gtest.h>

#include <string>

#include "firmware/reset_all.h"
#include "host/screen_text.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/pixel.h"
#include "ui/text.h"

namespace {

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    SelectFont(2);
    FillRect(0, 0, 320, 240, 15);
  }
  // The visible run containing the text, or a run at x -1 when there is none.
  static VisibleText Run(const std::string& text) {
    for (const VisibleText& t : VisibleTexts())
      if (t.text.find(text) != std::string::npos) return t;
    // x -1 is no screen position, so a missing run fails the position checks.
    return {-1, -1, 0, 0, false, ""};
  }
  static int CountColour(int x0, int y0, int x1, int y1, int colour) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += GetPixel(x, y) == colour;
    return n;
  }
};

TEST_F(PageTest, CommandsPlaceTextAndLines) {
  // The strings are split so that a hex escape does not take the hex digits after it into its
  // value.
  RenderPageText(
      "\x0b"
      "050"
      "\x09"
      "035SINGLE PAIR");
  VisibleText t = Run("SINGLE PAIR");
  EXPECT_EQ(t.x, 35);
  EXPECT_EQ(t.y, 50);

  FillRect(0, 0, 320, 240, 15);
  RenderPageText("\x08yln,120,27,69;");
  // A vertical line from y 27 of length 69 ends at y 95; the pixels just outside it stay white.
  EXPECT_EQ(CountColour(120, 27, 120, 95, 0), 69);
  EXPECT_EQ(GetPixel(120, 26), 15);
  EXPECT_EQ(GetPixel(120, 96), 15);

  FillRect(0, 0, 320, 240, 15);
  // The blank before 10 is skipped by ReadNumber; 30 pixels cover x 10 to 39.
  RenderPageText("\x08xln, 10,200,30;");
  EXPECT_EQ(CountColour(10, 200, 39, 200, 0), 30);

  FillRect(0, 0, 320, 240, 15);
  RenderPageText("\x09l140RESISTANCE:");
  t = Run("RESISTANCE:");
  // l right-aligns, so the text ends at x 140.
  EXPECT_EQ(t.x + t.width, 140);

  FillRect(0, 0, 320, 240, 15);
  RenderPageText(
      "\x09"
      "CTITLE\nnext");
  t = Run("TITLE");
  EXPECT_EQ(t.x, 160 - TextWidth("TITLE") / 2);
  EXPECT_EQ(Run("next").y, 35 + FontHeight());
}

TEST_F(PageTest, ImageColumnsAndMissingImages) {
  // A short x counts in columns of 8 pixels, three characters in pixels.
  RenderPageText(
      "\x08"
      "10,28,60;");
  // The two-character x 28 counts in columns: 28 * 8 = 224.
  EXPECT_GT(CountColour(224, 60, 263, 89, 0), 0);
  EXPECT_EQ(CountColour(0, 60, 223, 89, 0), 0);
  FillRect(0, 0, 320, 240, 15);
  RenderPageText(
      "\x08"
      "10,028,60;");
  EXPECT_GT(CountColour(28, 60, 67, 89, 0), 0);
  FillRect(0, 0, 320, 240, 15);
  RenderPageText(
      "\x08"
      "4321,10,60;AFTER");
  // Image 4321 draws no black pixel and the text after it still starts at x 1.
  EXPECT_EQ(Run("AFTER").x, 1);
  EXPECT_EQ(CountColour(0, 60, 319, 239, 0), 0);
}

TEST_F(PageTest, WordsWrapAtTheMarginAndStopAtTheBottom) {
  std::string page =
      "\x0d"
      "003";
  for (int i = 0; i < 200; ++i) page += "word" + std::to_string(i) + " ";
  RenderPageText(page.c_str());
  auto texts = VisibleTexts();
  ASSERT_GT(texts.size(), 5u);
  for (const VisibleText& t : texts) {
    EXPECT_EQ(t.x, 3) << t.text;  // every line starts at the margin
    EXPECT_LE(t.x + t.width, 318) << t.text;
    EXPECT_LE(t.y + t.height, 240) << t.text;
  }
  // A word longer than the limit is cut, never overflows.
  FillRect(0, 0, 320, 240, 15);
  // 400 characters exceed the word limit; the cut word still appears at y 35.
  RenderPageText(std::string(400, 'i').c_str());
  EXPECT_EQ(Run("iii").y, 35);
}

TEST_F(PageTest, FontAndColoursComeBack) {
  SelectFont(3);
  SetInverseColours();
  // Font 1 and foreground 10 are set inside the page; afterwards font 3 is back and the inverse
  // colours give way to black on white.
  RenderPageText(
      "\x0c"
      "1\x0c"
      "c10red text");
  EXPECT_EQ(textState.font, 3);
  EXPECT_EQ(drawState.foreground, 0);
  EXPECT_EQ(drawState.background, 15);
}

}  // namespace
