#include "host/screen_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/host_state.h"
#include "host/lcd.h"
#include "host/power.h"
#include "ui/pixel.h"

namespace {

// Draws a fake glyph run: background box with a few ink pixels, then records it.
void FakeRun(int x, int y, int w, const char* text, int fg = 0, int bg = 15) {
  FillRect(x, y, w, 11, bg);
  for (int i = 0; i < w; i += 3) SetPixel(x + i, y + 5, fg);
  ScreenTextRecord(x, y, w, 11, text, fg, bg);
}

void Invert(int x, int y, int w, int h, int fg, int bg) {
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) SetPixel(px, py, GetPixel(px, py) == bg ? fg : bg);
}

TEST(ScreenTextTest, RunsStayVisibleWhilePlainOrHighlighted) {
  ResetHostState();
  FillRect(0, 0, 320, 240, 15);
  FakeRun(10, 50, 30, "DMM ");
  FakeRun(40, 50, 30, "TESTS");  // side by side: read as one run
  FakeRun(10, 70, 60, "CALIBRATION");
  FakeRun(10, 90, 60, "GONE");
  auto texts = VisibleTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "DMM TESTS");
  EXPECT_EQ(texts[0].width, 60);

  Invert(10, 70, 60, 11, 0, 15);  // highlighted
  FillRect(10, 95, 5, 2, 4);      // partly overdrawn
  texts = VisibleTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, "CALIBRATION");
  EXPECT_TRUE(texts[1].highlighted);
  EXPECT_FALSE(texts[0].highlighted);

  // A run drawn again in the same place replaces the old one.
  FakeRun(10, 50, 60, "DMM TESTS");
  texts = VisibleTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "DMM TESTS");

  FillRect(0, 0, 320, 240, 15);
  EXPECT_TRUE(VisibleTexts().empty());
}

TEST(ScreenTextTest, RunsOfSpacesAreNotTextToRead) {
  // A blank run matches every cleared screen of its background, so it never goes; it is left
  // out, while a space between two runs still joins them.
  ResetHostState();
  FillRect(0, 0, 320, 240, 15);
  ScreenTextRecord(100, 20, 18, 11, "   ", 0, 15);
  FakeRun(10, 50, 30, "LENGTH");
  ScreenTextRecord(40, 50, 6, 11, " ", 0, 15);
  FakeRun(46, 50, 30, "=");
  FillRect(0, 0, 320, 30, 15);  // the page with the blank run is cleared
  auto texts = VisibleTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "LENGTH =");

  // A blank run left by an older page, overlapped by the runs of a new one, does not split them.
  FillRect(0, 0, 320, 240, 15);
  ScreenTextRecord(28, 90, 6, 11, " ", 0, 15);
  FakeRun(3, 90, 26, "Finds");
  FakeRun(29, 90, 60, " a fault");
  texts = VisibleTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Finds a fault");
}

// From a top row on, the list holds exactly the runs of the whole list that start there or
// below: plain, highlighted, joined and gone alike, also while switching off.
TEST(ScreenTextTest, TheListFromARowIsTheWholeListCutThere) {
  ResetHostState();
  FillRect(0, 0, 320, 240, 15);
  FakeRun(10, 20, 30, "TOP");
  FakeRun(10, 110, 30, "MID");
  FakeRun(40, 110, 30, "DLE");
  FakeRun(10, 130, 30, "LIT");
  Invert(10, 130, 30, 11, 0, 15);
  FakeRun(10, 150, 30, "GONE");
  FillRect(10, 155, 5, 1, 4);
  FakeRun(250, 228, 40, "SAVE");
  SetDisplayPage(0);
  for (int top : {-5, 0, 20, 21, 110, 111, 131, 228, 229, 240, 300}) {
    std::vector<VisibleText> expected = VisibleTexts();
    std::erase_if(expected, [top](const VisibleText& t) { return t.y < top; });
    const std::vector<VisibleText> from = VisibleTexts(top);
    ASSERT_EQ(from.size(), expected.size()) << top;
    for (size_t i = 0; i < from.size(); ++i) {
      EXPECT_EQ(from[i].text, expected[i].text) << top;
      EXPECT_EQ(from[i].y, expected[i].y) << top;
      EXPECT_EQ(from[i].highlighted, expected[i].highlighted) << top;
    }
    EXPECT_EQ(DisplayedTexts(top).size(), expected.size()) << top;
  }
  EXPECT_EQ(VisibleTexts(111).size(), 2u);  // MIDDLE's row is above; LIT and SAVE

  FreezeDisplay();
  FreezeScreenText();
  powerRecord.state = PowerStopping;
  FillRect(0, 0, 320, 240, 15);  // the unwinding firmware draws on
  EXPECT_EQ(DisplayedTexts(0).size(), 4u);
  ASSERT_EQ(DisplayedTexts(228).size(), 1u);
  EXPECT_EQ(DisplayedTexts(228)[0].text, "SAVE");
  ResetHostState();
}

}  // namespace
