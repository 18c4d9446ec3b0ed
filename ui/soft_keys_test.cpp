#include "ui/soft_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/clocks.h"
#include "host/key_queue.h"
#include "host/screen_text.h"
#include "tests/support/all_state_reset_fixture.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/pixel.h"
#include "ui/screen_frame.h"
#include "ui/text.h"

namespace {

class SoftKeysTest : public AllStateResetFixture {
 protected:
  void SetUp() override {
    AllStateResetFixture::SetUp();
    SelectFont(2);
    FillRect(0, 0, 320, 240, 15);
  }
};

TEST_F(SoftKeysTest, LabelsAreCentredWhiteOnBlack) {
  SetSoftKey(2, "EMPTY");
  auto texts = VisibleTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].x, 82 + (77 - TextWidth("EMPTY")) / 2);
  EXPECT_EQ(texts[0].y, 228);
  EXPECT_EQ(GetPixel(82, 227), 0);  // the box is black
  EXPECT_EQ(GetPixel(158, 239), 0);
  EXPECT_EQ(drawState.foreground, 0);  // normal colours afterwards
  EXPECT_EQ(drawState.background, 15);

  FillRect(0, 0, 320, 240, 15);
  SetSoftKey(0, "X");
  SetSoftKey(5, "X");
  for (int x = 0; x < 320; ++x) ASSERT_EQ(GetPixel(x, 233), 15);

  SetSoftKey(3, "VERY WIDE LABEL TEXT");
  EXPECT_LT(VisibleTexts()[0].x, 161);
}

TEST_F(SoftKeysTest, BatteryGauge) {
  // The black charge bar grows from the right end of the gauge (x 301-316 inside the frame).
  struct Case {
    int level, bar;
  };
  statusLine.mode = 1;
  for (Case c : {Case{75, 13}, Case{100, 18}, Case{1, 0}, Case{0, 0}, Case{50, 9}}) {
    statusLine.batteryLevel = c.level;
    RedrawStatusLine();
    int black = 0;
    for (int x = 301; x <= 316; ++x) black += GetPixel(x, 4) == 0;
    EXPECT_EQ(black, c.bar == 18 ? 16 : c.bar > 0 ? c.bar - 1 : 0) << c.level;
    if (c.bar > 0 && c.bar < 18) {
      EXPECT_EQ(GetPixel(318 - c.bar - 1, 4), 15) << c.level;
    }
  }
  statusLine.batteryLevel = 101;  // charging: a white arrow on a black gauge
  RedrawStatusLine();
  EXPECT_EQ(GetPixel(300, 4), 15);
  EXPECT_EQ(GetPixel(303, 2), 15);
  EXPECT_EQ(GetPixel(310, 4), 0);
}

TEST_F(SoftKeysTest, StatusLineKeepsTheScreensFontCursorAndColours) {
  SelectFont(3);
  SetInverseColours();
  SetCursor(40, 100);
  SetStatusLineMode(1);
  EXPECT_EQ(textState.font, 3);
  EXPECT_EQ(textState.cursorX, 40u);
  EXPECT_EQ(textState.cursorY, 100u);
  EXPECT_EQ(drawState.foreground, 15);
  EXPECT_EQ(drawState.background, 0);
  SetNormalColours();
  // A cleared screen shows the status line only while its mode is on.
  statusLine.mode = 0;
  FillRect(0, 0, 320, 9, 4);
  ClearScreen();
  EXPECT_EQ(GetPixel(2, 3), 15);
  EXPECT_EQ(GetPixel(100, 233), 0);  // the empty soft-key bar
}

TEST_F(SoftKeysTest, BlinkEndsRestoredInEitherPhase) {
  // Phases last 650 ms: a key during the first (highlighted) or the second (plain) phase.
  for (uint64_t keyAt : {300u, 900u, 1400u}) {
    FillRect(0, 0, 320, 240, 15);
    FillRect(50, 50, 5, 5, 0);
    uint64_t start = platform.Now();
    PressAt(keyAt, KiEnter);
    BlinkUntilKey(40, 40, 30, 20);
    EXPECT_GE(platform.Now() - start, keyAt);
    EXPECT_EQ(GetPixel(40, 40), 15) << keyAt;
    EXPECT_EQ(GetPixel(52, 52), 0) << keyAt;
    EXPECT_EQ(ReadKeyCode(), KeyEnter);  // the key stays for the caller
  }
  // The highlight toggles after 650 ms.
  bool seen[2] = {};
  At(300, [&] { seen[0] = GetPixel(40, 40) == 0; });
  At(1000, [&] { seen[1] = GetPixel(40, 40) == 15; });
  PressAt(1100, KiEnter);
  FillRect(0, 0, 320, 240, 15);
  BlinkUntilKey(40, 40, 30, 20);
  EXPECT_TRUE(seen[0]);
  EXPECT_TRUE(seen[1]);
}

TEST_F(SoftKeysTest, BlinkPhasesLast650Milliseconds) {
  // The highlight as seen after every 50 ms timer: the times at which it turns over.
  std::vector<uint64_t> turns;
  bool last = true;
  for (uint64_t t = 50; t < 3000; t += 50) {
    At(t, [&, t] {
      bool now = GetPixel(40, 40) == 0;
      if (now != last) turns.push_back(t);
      last = now;
    });
  }
  PressAt(3000, KiEnter);
  BlinkUntilKey(40, 40, 30, 20);
  ASSERT_GE(turns.size(), 4u);
  for (size_t i = 1; i < turns.size(); ++i) EXPECT_EQ(turns[i] - turns[i - 1], 650u) << i;
}

// Redrawing only the characters that changed gives the picture and the visible texts of a whole
// redraw, second by second over changes of one to all digits; and a status line that something
// else drew over is drawn whole again.
TEST_F(SoftKeysTest, StatusLineSecondByChangedCharactersEqualsAWholeRedraw) {
  auto statusRows = [] { return std::vector<int32_t>(LcdRow(0), LcdRow(kStatusLineHeight)); };
  auto listing = [] {
    std::string s;
    for (const VisibleText& t : VisibleTexts())
      s += std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.width) +
           (t.highlighted ? "*" : "-") + t.text + "\n";
    return s;
  };
  statusLine.mode = 1;
  statusLine.batteryLevel = 75;
  SetCursor(20, 100);
  PutString("A SCREEN TEXT");
  // 2009-12-31 23:59:55 and the seconds after it (the year, month, day, hour change at once).
  const uint32_t start = 315619195u;
  for (uint32_t s = start; s < start + 8; ++s) {
    SetSecondsCounter(s);
    RedrawStatusLine();
    const std::vector<int32_t> byCharacters = statusRows();
    const std::string textsByCharacters = listing();
    statusLine.shown = false;  // forget what is on the screen: the next redraw is whole
    RedrawStatusLine();
    EXPECT_EQ(byCharacters, statusRows()) << s;
    EXPECT_EQ(textsByCharacters, listing()) << s;
  }
  EXPECT_NE(listing().find("01/01/2010-00:00:02"), std::string::npos) << listing();

  FillRect(100, 2, 30, 4, 4);  // a screen draws over the time
  RedrawStatusLine();
  const std::vector<int32_t> repaired = statusRows();
  statusLine.shown = false;
  RedrawStatusLine();
  EXPECT_EQ(repaired, statusRows());
  statusLine.batteryLevel = 101;  // a new gauge redraws the line too
  RedrawStatusLine();
  EXPECT_EQ(GetPixel(310, 4), 0);
}

}  // namespace
