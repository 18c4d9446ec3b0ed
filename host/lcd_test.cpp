#include "host/lcd.h"

#include <gtest/gtest.h>

#include "firmware/reset_all.h"
#include "ui/pixel.h"

namespace {

class LcdTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllState(); }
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
    ResetAllState();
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

}  // namespace
