#include "ui/text.h"

#include <gtest/gtest.h>

#include <string>

#include "firmware/reset_all.h"
#include "host/lcd.h"
#include "host/screen_text.h"
#include "ui/catalogue.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/pixel.h"

namespace {

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllState(); }  // frame all 0, font 2, black on white

  // The first and last column of row y that text has painted (the frame starts as 0 and the
  // text cells are white), or -1, -1.
  static std::pair<int, int> Painted(int y) {
    int first = -1, last = -1;
    for (int x = 0; x < kLcdWidth; ++x) {
      if (GetPixel(x, y) != 0) {
        if (first < 0) first = x;
        last = x;
      }
    }
    return {first, last};
  }

  static std::string AllText() {
    std::string all;
    for (const VisibleText& t : VisibleTexts())
      all += std::to_string(t.x) + "," + std::to_string(t.y) + ":" + t.text + ";";
    return all;
  }

  // True when the box at x, y shows the glyph rows in the text colours.
  static bool ShowsGlyph(int x, int y, const uint16_t* rows, int width, int height, int ink,
                         int paper) {
    for (int r = 0; r < height; ++r)
      for (int j = 0; j < width; ++j)
        if (GetPixel(x + j, y + r) != ((rows[r] & (0x8000 >> j)) ? ink : paper)) return false;
    return true;
  }
};

TEST_F(TextTest, LineIsCutAtTheFirstCharacterThatDoesNotFitWhole) {
  SetCursor(291, 50);
  PutString("123456");  // digits of font 2 are 6 wide: 4 fit, the 5th would end at 320
  EXPECT_EQ(Painted(50), std::make_pair(291, 314));
  EXPECT_EQ(textState.cursorX, 320u);
  PutString("1");
  EXPECT_EQ(Painted(50), std::make_pair(291, 314));
  EXPECT_EQ(AllText(), "291,50:1234;");

  SetCursor(290, 80);
  PutString("12345");  // exactly up to the edge
  EXPECT_EQ(Painted(80), std::make_pair(290, 319));
  EXPECT_EQ(textState.cursorX, 320u);
}

TEST_F(TextTest, CharacterReachingBelowTheScreenIsNotDrawn) {
  SetCursor(10, 230);  // 11 rows would end at 240
  PutString("AB");
  EXPECT_EQ(Painted(239), std::make_pair(-1, -1));
  EXPECT_EQ(textState.cursorX, 10u);
  EXPECT_EQ(AllText(), "");

  SetCursor(10, 229);
  DrawChar('1');
  EXPECT_EQ(Painted(239), std::make_pair(10, 15));
}

TEST_F(TextTest, AlignedOutputStartsWhereTheWidthSays) {
  struct Case {
    void (*put)(const char*);
    const char* text;
    int width, cursorX, start;
  };
  const Case cases[] = {
      {PutRight, "12345678\x02", 50, 30, 0},  // no further left than 0
      {PutRight, "12345678\x02", 50, 200, 150},
      {PutCentred,
       "\x01"
       "1",
       7, 160, 157},
      {PutCentred, "1234", 24, 5, 0},
  };
  for (const Case& c : cases) {
    ResetAllState();
    ASSERT_EQ(TextWidth(c.text), c.width) << c.text;
    SetCursor(c.cursorX, 100);
    c.put(c.text);
    EXPECT_EQ(Painted(100).first, c.start) << c.text << " at " << c.cursorX;
    EXPECT_EQ(textState.cursorX, static_cast<uint32_t>(c.start + c.width)) << c.text;
  }
}

TEST_F(TextTest, UpperCodesFollowTheLanguage) {
  struct Case {
    int32_t language;
    int slot, index;
    const char* reads;
  };
  const Case cases[] = {
      {kLanguageEnglish, 0, 200, "È"}, {kLanguageRussian, 1, 200 - 192, "И"},
      {kLanguageGerman, 0, 200, "È"},  {kLanguageItalian, 0, 200, "È"},
      {kLanguageSlovak, 0, 200, "È"},
  };
  for (const Case& c : cases) {
    ResetAllState();
    SetLanguageRef(&c.language);
    const FontRecord& font = FontTable[kDefaultFont];
    const int width = font.widths[c.slot][c.index];
    EXPECT_EQ(CharWidth(200), width) << c.language;
    SetCursor(20, 40);
    DrawChar(200);
    EXPECT_EQ(textState.cursorX, 20u + width) << c.language;
    EXPECT_TRUE(
        ShowsGlyph(20, 40, font.glyphs[c.slot] + c.index * font.height, width, font.height, 0, 15))
        << c.language;
    EXPECT_EQ(AllText(), std::string("20,40:") + c.reads + ";") << c.language;
  }
}

TEST_F(TextTest, TextColoursGoThroughTheTextColourMap) {
  drawState = {2, 8};  // red text on what boxes would call black but text calls white
  SetCursor(0, 20);
  DrawChar('8');
  const FontRecord& font = FontTable[kDefaultFont];
  EXPECT_TRUE(ShowsGlyph(0, 20, font.glyphs[0] + '8' * font.height, 6, 11, 10, 15));

  // Colour values outside 0-15 draw nothing in that colour, and the run is not reported.
  drawState = {16, 15};
  SetCursor(50, 20);
  DrawChar('8');
  EXPECT_TRUE(ShowsGlyph(50, 20, font.glyphs[0] + ' ' * font.height, 6, 11, 0, 15));
  EXPECT_EQ(VisibleTexts().size(), 1u);
}

TEST_F(TextTest, GridDrawsOneCharacterPerCellAfterClearing) {
  drawState = {0, 8};  // the grid box takes 8 as a palette index, the text cells map it to 15
  PutGrid("ABCDE", 10, 20, 4, 2, 2);  // room for 4 cells, capacity 4: three characters
  EXPECT_EQ(GetPixel(10 + 2 * 9 - 1, 20 + 2 * 11 - 1), 8);  // the bottom-right cell, cleared
  EXPECT_EQ(GetPixel(10 + 2 * 9, 20), 0);
  EXPECT_EQ(AllText(), "10,20:A;19,20:B;10,31:C;");

  ResetAllState();
  PutGrid("ABCDE", 10, 20, 1, 3, 2);  // capacity 1 leaves room only for the terminator
  EXPECT_EQ(AllText(), "");
  int cleared = 0;
  for (int y = 20; y < 20 + 2 * 11; ++y)
    for (int x = 10; x < 10 + 3 * 9; ++x) cleared += GetPixel(x, y) == 15;
  EXPECT_EQ(cleared, 3 * 9 * 2 * 11);
}

TEST_F(TextTest, PrintLcdCutsWhatDoesNotFitItsBuffer) {
  SelectFont(0);  // narrow enough that a long line shows the buffer's cut, not the screen's
  SetCursor(0, 10);
  EXPECT_EQ(PrintLcd("%d V", 42), 4);
  EXPECT_EQ(AllText(), "0,10:42 V;");

  ResetAllState();
  SetCursor(0, 10);
  const std::string longText(300, 'x');
  EXPECT_EQ(PrintLcd("%s!", longText.c_str()), 127);
  EXPECT_EQ(textState.cursorX, 320u);  // far more than the screen holds
}

TEST_F(TextTest, VisibleTextReadsTheGlyphsAsDrawn) {
  struct Case {
    int font;
    int32_t language;
    const char* bytes;
    const char* reads;
  };
  const Case cases[] = {
      {2, kLanguageEnglish, "R\x9B\x9C\x9D", "Riso"},
      {2, kLanguageEnglish,
       "10 k\x82 \x86"
       "C \x80"
       "F",
       "10 kΩ °C µF"},
      {2, kLanguageEnglish, "V\x02=", "V ="},
      {2, kLanguageEnglish, "\x0C\x18\x19", "✓↑↓"},
      {1, kLanguageEnglish, "\x0C", "█"},  // font 1 has no check mark
      {2, kLanguageEnglish, "\xD1", "█"},  // Ñ has no glyph
      {2, kLanguageRussian, "\xC4\xE0 \x82", "Да Ω"},
      {0, kLanguageEnglish, "\xC4\xC4 \xAC", "── Č"},  // code page 852
      {0, kLanguageRussian, "\xC4", "Д"},
  };
  for (const Case& c : cases) {
    ResetAllState();
    SetLanguageRef(&c.language);
    SelectFont(c.font);
    SetCursor(5, 60);
    PutString(c.bytes);
    EXPECT_EQ(AllText(), std::string("5,60:") + c.reads + ";") << c.reads;
  }
}

}  // namespace
