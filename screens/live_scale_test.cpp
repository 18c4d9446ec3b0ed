/*
 * Checks the scales through the screen itself: pointer columns from the two column helpers, the
 * pointer tip read back from the pixel row under each baseline, the numbers recorded as visible
 * text when a screen is built and after a value, and the font left selected afterwards. Every test
 * starts from a full state reset, normal colours, a screen filled with colour 15 and an empty
 * visible-text record.
 */
#include "screens/live_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/reset_all.h"
#include "host/screen_text.h"
#include "ui/colour_maps.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/pixel.h"

namespace {

class LiveScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    SetNormalColours();
    FillRect(0, 0, kLcdWidth, kLcdHeight, 15);
    ResetScreenTextState();
  }
  // Ink role 1 maps to this colour, so pixels drawn by the pointer and the ticks compare equal to
  // it.
  static constexpr int32_t kBlack = RoleColourMap[1];
  // The tip of the pointer: the only column with ink on the first row under the baseline.
  static std::vector<int> PointerTips(int y) {
    std::vector<int> xs;
    for (int x = 0; x < kLcdWidth; ++x)
      if (GetPixel(x, y + 1) == kBlack) xs.push_back(x);
    return xs;
  }
  static bool Visible(const std::string& text) {
    for (const VisibleText& t : VisibleTexts())
      if (t.text.find(text) != std::string::npos) return true;
    return false;
  }
};

// Worked case: 5000 on a 0-10400 scale at x 30, width 260 gives 289 - 5400 * 259 / 10400 = 154.5,
// rounded to 155; 20000 clamps to the right end (289) and -100 to the left end (30).
TEST_F(LiveScaleTest, PointerColumns) {
  struct Case {
    const char* what;
    float left, right, value;
    int32_t column;
  } cases[] = {
      {"-50 V DC shows as 50 V", 0, 10400, 5000, 155},
      {"above the end", 0, 10400, 20000, 289},
      {"below the start", 0, 10400, -100, 30},
      {"160 ohm on the ohm scale", 1000, 0, 16, 285},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScalePointerColumn(30, 260, c.left, c.right, c.value), c.column) << c.what;
  // log10(1.23e8) is about 8.09, so 281 - 4.33 * 271 / 6.64 is about 104.3, giving 104; zero and
  // negative ohms are not logged and clamp to the 3.76 end (281), and 1e12 clamps to 10.4 (column
  // 10).
  EXPECT_EQ(LogPointerColumn(10, 272, 1.23e8f), 104);
  EXPECT_EQ(LogPointerColumn(10, 272, 0), 281);
  EXPECT_EQ(LogPointerColumn(10, 272, -5), 281);
  EXPECT_EQ(LogPointerColumn(10, 272, 1e12f), 10);
}

TEST_F(LiveScaleTest, DmmVoltageScreenDrawsPointersAndNumbers) {
  ShowLiveScale(LS_DMM_VOLTAGE, 0);
  EXPECT_TRUE(Visible("100"));  // the last number of the 0-104 V scale
  liveScale.dmmValue = -50;
  liveScale.dmmValue2 = 15;
  ShowLiveScale(LS_DMM_VOLTAGE, 1);
  // The DC pointer uses fabs(-50) * 100 = 5000, the same 155 as the first case above.
  EXPECT_EQ(PointerTips(70), std::vector<int>{155});
  EXPECT_EQ(PointerTips(135), std::vector<int>{ScalePointerColumn(30, 260, 0, 10400, 1500)});
  EXPECT_TRUE(Visible("-50.0V")) << "the DC number keeps its sign";
  EXPECT_TRUE(Visible("15.0V"));
  EXPECT_EQ(textState.font, 2);

  // A new value moves the pointer: the old one is wiped.
  liveScale.dmmValue = 20;
  ShowLiveScale(LS_DMM_VOLTAGE, 1);
  // DrawPointer wipes the whole pointer band first, so only the new tip remains.
  EXPECT_EQ(PointerTips(70), std::vector<int>{ScalePointerColumn(30, 260, 0, 10400, 2000)});
}

TEST_F(LiveScaleTest, WideScaleNumbersTheLongRanges) {
  liveScale.wideScale = true;
  ShowLiveScale(LS_DMM_VOLTAGE, 0);
  // The wide DC scale numbers 0 to 500 in steps of 100 and the AC scale 0 to 300; a 90 only
  // appears on the narrow 0-100 scale, which counts in tens.
  EXPECT_TRUE(Visible("500"));
  EXPECT_TRUE(Visible("300"));
  EXPECT_FALSE(Visible("90"));
}

TEST_F(LiveScaleTest, OhmScalesNumberTheirTicks) {
  ShowLiveScale(LS_DMM_LOOP, 0);
  EXPECT_TRUE(Visible("10")) << "the left number";
  EXPECT_TRUE(Visible("k")) << "the k beside it, so that it reads 10k";
  liveScale.dmmValue = 160;
  ShowLiveScale(LS_DMM_LOOP, 1);
  // 160 ohms is drawn as 0.1 * 160 = 16 on the 1000-to-0 scale, giving column 285.
  EXPECT_EQ(PointerTips(80), std::vector<int>{285});

  // Called by hand to clear the screen and the text record before the second screen is built.
  SetUp();
  ShowLiveScale(LS_DMM_INSULATION, 0);
  for (const char* label : {"10k", "100k", "1M", "10M", "100M", "1G"})
    EXPECT_TRUE(Visible(label)) << label;
  EXPECT_FALSE(Visible("10G")) << "the decade above 1 GΩ is wiped";
  liveScale.dmmValue = 1.23e8f;
  ShowLiveScale(LS_DMM_INSULATION, 1);
  EXPECT_EQ(PointerTips(80), std::vector<int>{104});
}

}  // namespace
