#include "host/screen_text.h"

#include <gtest/gtest.h>

#include "host/host_state.h"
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

}  // namespace
