// Every text of every language must be drawable where the screens draw it: each byte has a glyph
// in the font that draws it (no solid block), labels fit their soft key, menu place, parameter
// column or title line, and pages stay on the display. A failure names the language and the
// TextId, so a translator can find the row in ui/data/texts/<language>.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/reset_all.h"
#include "host/lcd.h"
#include "ui/catalogue.h"
#include "ui/font.h"
#include "ui/glyph_text.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

const char* const kLanguageFile[kLanguageCount] = {"en", "ru", "de", "it", "sk"};

// Where screens draw one-line texts and how much room they have there. Extend it as screens are
// added: one row per kind of place, the TextIds drawn there.
struct Place {
  const char* what;
  int32_t font;
  int32_t maxWidth;  // pixels
  int32_t maxBytes;  // without the terminator
  std::vector<int32_t> ids;
};

const Place kPlaces[] = {
    // Centred over a 77-pixel box and copied through a 32-byte buffer; also YES (282) and NO (283)
    // centred under the report keys of DATA TRANSFER.
    {"soft key", 2, 77, 31, {185, 186, 187, 270, 271, 277,  282,  283,  293,  304,  305, 568,
                             710, 711, 712, 713, 714, 717,  718,  722,  743,  814,  820, 827,
                             852, 854, 935, 936, 937, 1097, 1098, 1099, 1131, 1181, 1192}},
    // Menu items end within the screen, counted from their x.
    {"menu at x 40", 2, 280, 127, {657}},
    {"menu at x 60", 2, 260, 127, {1072, 1073, 1175, 1179, 1180}},
    {"menu at x 90", 2, 230, 127, {234, 989, 990, 1121, 1132, 1190, 1197, 1198, 1215, 1216, 1221}},
    {"menu at x 100", 2, 220, 127, {1136, 1137, 1138}},
    {"menu at x 110", 2, 210, 127, {616, 617, 621, 641, 645, 791, 1005, 1006, 1010, 1069}},
    {"menu at x 140", 2, 180, 127, {615, 617, 619, 621, 632, 634, 638}},
    {"help menu at x 140", 2, 180, 127, {1001, 1003, 1004, 1007, 1008, 1009}},
    // Names drawn at x 10 end before the values at x 170: parameter lists and the ABOUT rows.
    {"parameter name", 2, 159, 127, {2,   123, 127, 148, 151, 153,  155,  156,  157, 159, 160,
                                     236, 238, 239, 240, 241, 242,  247,  250,  257, 267, 268,
                                     297, 375, 376, 384, 385, 389,  396,  397,  398, 401, 809,
                                     811, 814, 820, 824, 827, 1129, 1131, 1188, 1192}},
    // Choice values at x 170 with the frame of their pop-up list.
    {"choice value", 2, 147, 127, {4,   13,  14,  15,  16,  17,  18,  19,  20,  21,  22,   23,
                                   24,  25,  28,  34,  124, 126, 161, 162, 243, 244, 245,  246,
                                   252, 253, 254, 255, 792, 812, 813, 815, 816, 817, 818,  819,
                                   821, 822, 823, 825, 826, 828, 829, 837, 870, 871, 1024, 1025}},
    // Titles and centred lines of the screens.
    {"title", 2, 320, 127, {184, 232, 233, 260, 270, 271,  284,  382,  611,  614,  617,
                            618, 620, 621, 629, 636, 639,  640,  642,  644,  646,  656,
                            858, 859, 860, 989, 990, 1070, 1121, 1133, 1190, 1197, 1215}},
    {"centred line",
     2,
     320,
     127,
     {292, 708, 723, 724, 725, 726, 727, 728, 729, 731, 746, 747, 1123, 1297}},
    // The start-up self-test: the label ends at x 160, the verdict starts at x 170.
    {"self-test label", 2, 160, 127, {409}},
    {"self-test verdict", 2, 150, 127, {410}},
    // Drawn at x 10 on the countdown's row.
    {"overdriven mark", 2, 310, 127, {732}},
    // Lines of the WLAN screens from the left edge (x 1 or 10) to the right edge.
    {"line at x 10", 2, 310, 127, {1120, 1122, 1124, 1125, 1128}},
    // Inside the instrument's box of a connection picture (65 pixels, framed).
    {"instrument box", 2, 63, 127, {840, 841}},
    // The bridge variant written in the instrument's box from 25 pixels right of its place.
    {"variant in the instrument box", 2, 25, 127, {870, 871}},
    // Right-aligned to end at the countdown's seconds (x 190).
    {"countdown label", 2, 190, 127, {777}},
    // Result labels in font 3 followed by "=" and a value.
    {"font 3 result label", 3, 150, 127, {709, 870, 871, 873, 907, 943, 980}},
    // Result labels right-aligned before the "=" of the value column at x 250.
    {"result label", 2, 240, 127, {873, 904, 905, 906, 910, 911, 925, 927, 929, 930,
                                   943, 945, 946, 948, 949, 950, 952, 953, 969, 970}},
    // The disturbing-voltage labels end before the "=" at x 53.
    {"voltage label", 2, 44, 127, {935, 936, 937}},
    // Units follow a value of up to six characters in the value column.
    {"unit", 2, 30, 127, {345, 694, 695, 697, 698, 700, 701}},
    // The loop-resistance screen's tone switch, centred over the F1 box.
    {"tone switch", 2, 77, 127, {136, 704}},
    // Headings of the capacitance results, centred on the title line.
    {"result heading", 2, 320, 127, {860, 861, 1166}},
    // The result screen: the notice of a disturbing voltage inside its 260-pixel frame, the
    // OVERDRIVEN box (100 pixels), the insulation result's own title, ΔC and the wire resistances
    // of the insulation picture (right-aligned at x + 18 from x 16).
    {"disturbing voltage notice", 2, 256, 127, {734, 735}},
    {"overdriven box", 2, 96, 127, {733}},
    {"insulation result title", 2, 320, 127, {856}},
    {"result label ΔC", 2, 240, 127, {899}},
    {"insulation picture label", 2, 34, 127, {908, 909}},
    // The stored-items list: its title from x 1, the column headings and the values of the
    // first columns up to the next column (x 140, then 222 or 240), the last ones up to the
    // scroll marks at x 312.
    {"list title", 2, 310, 127, {258, 259}},
    {"list name column", 2, 139, 127, {267, 268, 269}},
    {"list heading at x 140", 2, 82, 127, {29, 127}},
    {"list mode column",
     2,
     82,
     127,
     {4, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28, 792, 837, 1024, 1025}},
    {"list heading at x 222", 2, 90, 127, {297}},
    {"list heading at x 240", 2, 72, 127, {149}},
};

class CatalogueFitTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllState(); }
  void TearDown() override { SetLanguageRef(nullptr); }

  void UseLanguage(int32_t column) {
    language_ = kLanguageEnglish + column;
    SetLanguageRef(&language_);
  }

  int32_t language_ = kLanguageEnglish;
};

bool HasGlyph(int32_t font, int32_t column, uint8_t code) {
  return std::strcmp(GlyphText(font, column, code), "\u2588") != 0;
}

// Pages are drawn by the page renderer; so are the plain texts too wide for one line (the
// renderer wraps them). English decides, as the screens choose how to draw a text by its id.
bool IsPage(int32_t id) {
  const char* english = TextCatalogue[id][0];
  for (const char* p = english; *p; ++p)
    if (*p >= 8 && *p <= 13) return true;
  SelectFont(kDefaultFont);
  return TextWidth(english) > kLcdWidth;
}

// Follows a page's commands the way the page renderer places its words and lists what would not
// show: a character without a glyph in the font drawing it, a word or aligned line below the
// display or crossing its right edge.
class PageWalk {
 public:
  std::vector<std::string> Walk(const char* page) {
    SelectFont(kDefaultFont);
    p_ = page;
    while (*p_) {
      const char c = *p_++;
      switch (c) {
        case ' ':
          Flush();
          if (x_ + CharWidth(' ') > kWrapEdge)
            Break();
          else
            x_ += CharWidth(' ');
          break;
        case '\n':
          Flush();
          Break();
          break;
        case 8:
          Flush();
          while (*p_ && *p_++ != ';') {
          }
          break;
        case 9:
          Flush();
          Tab();
          break;
        case 11:
          Flush();
          y_ = Number();
          break;
        case 12:
          Flush();
          if (*p_ == 'c')
            p_ += std::min<size_t>(3, std::strlen(p_));
          else if (*p_)
            SelectFont(*p_++ - '0');
          break;
        case 13:
          Flush();
          margin_ = x_ = Number();
          break;
        default:
          word_ += c;
      }
    }
    Flush();
    return problems_;
  }

 private:
  static constexpr int32_t kWrapEdge = 318;

  // A command field of three characters: blanks, a sign and digits; anything else ends it.
  static int32_t Field(const std::string& text) { return std::atoi(text.substr(0, 3).c_str()); }
  int32_t Number() {
    const std::string field(p_, std::min<size_t>(3, std::strlen(p_)));
    p_ += field.size();
    return Field(field);
  }

  void Break() {
    x_ = margin_;
    y_ += FontHeight();
  }

  void Flush() {
    if (word_.empty()) return;
    const int32_t width = TextWidth(word_.c_str());
    if (x_ + width > kWrapEdge) Break();
    Draw(word_, width);
    word_.clear();
  }

  void Tab() {
    const char how = *p_;
    if (how != 'C' && how != 'L' && how != 'c' && how != 'l') {
      x_ = Number();
      return;
    }
    ++p_;
    const char* end = std::strchr(p_, '\n');
    std::string rest(p_, end ? end : p_ + std::strlen(p_));
    p_ += rest.size();
    int32_t at = how == 'C' ? 160 : 319;
    if (how == 'c' || how == 'l') {
      at = x_ = Field(rest);
      rest.erase(0, std::min<size_t>(3, rest.size()));
      if (rest.empty()) return;
    }
    const int32_t width = TextWidth(rest.c_str());
    x_ = std::max(0, (how == 'C' || how == 'c') ? at - width / 2 : at - width);
    Draw(rest, width);
  }

  void Draw(const std::string& text, int32_t width) {
    for (char c : text)
      if (!HasGlyph(textState.font, LanguageColumn(), static_cast<uint8_t>(c)))
        problems_.push_back("no glyph in font " + std::to_string(textState.font) + ": " + text);
    if (y_ + FontHeight() > kLcdHeight)
      problems_.push_back("below the display at y " + std::to_string(y_) + ": " + text);
    else if (x_ + width > kLcdWidth)
      problems_.push_back("cut at the right edge: " + text);
    x_ += width;
  }

  const char* p_ = nullptr;
  int32_t margin_ = 1, x_ = 1, y_ = 35;
  std::string word_;
  std::vector<std::string> problems_;
};

TEST_F(CatalogueFitTest, OneLineTextsHaveTheirGlyphsAndFitWhereEnglishFits) {
  for (int32_t column = 0; column < kLanguageCount; ++column) {
    UseLanguage(column);
    for (int32_t id = 0; id < kTextCount; ++id) {
      if (IsPage(id)) continue;
      const char* text = TextCatalogue[id][column];
      const std::string where = std::string(kLanguageFile[column]) + ".txt @" + std::to_string(id);
      EXPECT_LT(std::strlen(text), static_cast<size_t>(kTextBufferSize)) << where;
      for (const char* p = text; *p; ++p)
        EXPECT_TRUE(HasGlyph(kDefaultFont, column, static_cast<uint8_t>(*p)))
            << where << " byte " << int{static_cast<uint8_t>(*p)};
      SelectFont(kDefaultFont);
      EXPECT_LE(TextWidth(text), kLcdWidth) << where << " is wider than the display: " << text;
    }
  }
}

TEST_F(CatalogueFitTest, LabelsFitTheirPlaces) {
  for (int32_t column = 0; column < kLanguageCount; ++column) {
    UseLanguage(column);
    for (const Place& place : kPlaces) {
      SelectFont(place.font);
      for (int32_t id : place.ids) {
        const std::string where = std::string(kLanguageFile[column]) + ".txt @" +
                                  std::to_string(id) + " as " + place.what;
        const char* text = CurrentText(id);
        EXPECT_LE(TextIdWidth(id), place.maxWidth) << where << ": " << text;
        EXPECT_LE(std::strlen(text), static_cast<size_t>(place.maxBytes)) << where;
        for (const char* p = text; *p; ++p)
          EXPECT_TRUE(HasGlyph(place.font, column, static_cast<uint8_t>(*p)))
              << where << " byte " << int{static_cast<uint8_t>(*p)};
      }
    }
  }
}

TEST_F(CatalogueFitTest, PagesStayOnTheDisplay) {
  int32_t pages = 0;
  for (int32_t column = 0; column < kLanguageCount; ++column) {
    UseLanguage(column);
    for (int32_t id = 0; id < kTextCount; ++id) {
      if (!IsPage(id)) continue;
      pages += column == 0;
      for (const std::string& problem : PageWalk().Walk(TextCatalogue[id][column]))
        ADD_FAILURE() << kLanguageFile[column] << ".txt @" << id << ": " << problem;
    }
  }
  EXPECT_GT(pages, 80);  // the help, instruction and background pages were all walked
}

// The walk itself must see what the renderer loses, or the test above proves nothing.
TEST_F(CatalogueFitTest, PageWalkFindsLostAndCutWords) {
  struct Case {
    const char* page;
    size_t problems;
  };
  const Case cases[] = {
      {"\x0b"
       "214\x09"
       "CSHORT LINE",
       0},
      {"\x0b"
       "230\x09"
       "CTOO LOW",
       1},  // would reach below y 239
      {"A WORD WIDER THAN THE WHOLE LINE: "
       "UNBREAKABLEWORDTHATRUNSFARPASTTHERIGHTEDGEOFTHEPANELANDBEYONDIT",
       1},
      {"\x09"
       "CA CENTRED LINE OF SIXTY CHARACTERS, FAR TOO WIDE FOR THE PANEL",
       1},
      {"\x0b"
       "228text\nwrapped",
       1},  // the second line is lost
      {"\x0c"
       "c05\x08"
       "xln,4,47,312;plain",
       0},          // colours and graphics are no text
      {"\x7f", 1},  // no glyph
  };
  for (const Case& c : cases) EXPECT_EQ(PageWalk().Walk(c.page).size(), c.problems) << c.page;
}

}  // namespace
