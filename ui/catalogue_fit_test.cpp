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
    // Centred over a 77-pixel box and copied through a 32-byte buffer; also YES and NO
    // centred under the report keys of DATA TRANSFER.
    {"soft key", 2, 77, 31, {TX_EDIT,         TX_USER,      TX_STD,       TX_DELETE,
                             TX_EMPTY,        TX_SETUP_KEY, TX_YES,       TX_NO,
                             TX_SAVE,         TX_PGUP,      TX_PGDN,      TX_EDIT_SECTIONS,
                             TX_AUTO,         TX_CAL,       TX_TEMP,      TX_LENGTH,
                             TX_C_LIBR,       TX_TONE,      TX_LIMIT_KEY, TX_SCALE,
                             TX_TWO_POLE_KEY, TX_METHOD,    TX_VOLTAGE,   TX_RANGE,
                             TX_MODE_KEY,     TX_SHORT,     TX_V_AB,      TX_V_AE,
                             TX_V_BE,         TX_PDF,       TX_HTML,      TX_CSV,
                             TX_NOTES,        TX_APPLY,     TX_AC_DC}},
    // Menu items end within the screen, counted from their x.
    {"menu at x 40", 2, 280, 127, {TX_SELF_CALIBRATION}},
    {"menu at x 60",
     2,
     260,
     127,
     {TX_STANDARD_CABLES, TX_USER_DEFINED_CABLES, TX_MULTI_SECTION_CABLE, TX_MEASURED_CABLE,
      TX_APPLIED_CABLE}},
    {"menu at x 90",
     2,
     230,
     127,
     {TX_UPGRADE, TX_CABLE_PARAMETER_TESTS, TX_CABLE_FAULT_LOCATION, TX_WLAN, TX_USB_STICK,
      TX_DMM_TESTS, TX_HELP_MENU, TX_SETTINGS, TX_CABLE_LIBRARY, TX_STORED_RESULTS,
      TX_STATUS_OPTIONS}},
    {"menu at x 100", 2, 220, 127, {TX_RESULTS_TO_USB, TX_SETUPS_FROM_USB, TX_SETUPS_TO_USB}},
    {"menu at x 110",
     2,
     210,
     127,
     {TX_AC_DC_VOLTAGE, TX_LOOP_RESISTANCE, TX_INSULATION_RESISTANCE, TX_MURRAY_METHOD,
      TX_KUEPFMUELLER_METHOD, TX_3_POINT_METHOD, TX_HELP_MURRAY_METHOD, TX_HELP_KUEPFMUELLER_METHOD,
      TX_INTERRUPTION, TX_CAPACITANCE}},
    {"menu at x 140",
     2,
     180,
     127,
     {TX_AC_DC_MEASUREMENT, TX_LOOP_RESISTANCE, TX_RESISTANCE_DIFFERENCE, TX_INSULATION_RESISTANCE,
      TX_2_WIRE, TX_2_WIRE_GND, TX_CAPACITIVE_BALANCE}},
    {"help menu at x 140",
     2,
     180,
     127,
     {TX_HELP_LOOP_RESISTANCE, TX_HELP_RESISTANCE_DIFFERENCE, TX_HELP_INSULATION_RESISTANCE,
      TX_HELP_2_WIRE, TX_HELP_2_WIRE_GND, TX_HELP_CAPACITIVE_BALANCE}},
    // Names drawn at x 10 end before the values at x 170: parameter lists and the ABOUT rows.
    {"parameter name",
     2,
     159,
     127,
     {TX_MEASURING_MODE,
      TX_SETUP_TYPE,
      TX_CABLE_TYPE,
      TX_WIRE_CROSS_SECTION,
      TX_WIRE_RESISTANCE_RL_2,
      TX_CABLE_TEMPERATURE,
      TX_CABLE_LENGTH,
      TX_MUTUAL_CAPACITANCE,
      TX_WIRE_TO_GND_CAPAC,
      TX_CABLE_RESISTANCE_20C,
      TX_WIRE_MATERIAL,
      TX_DATE_TIME,
      TX_OPERATOR_S_NAME,
      TX_KEY_BEEP,
      TX_SAVE_WARNING,
      TX_POWER_OFF_TIME,
      TX_LIGHT_OFF_TIME,
      TX_LOW_BATT_BEEP,
      TX_LANGUAGE,
      TX_SETUP_TIME,
      TX_RESULT_NAME,
      TX_SETUP_NAME,
      TX_RESULT_TIME,
      TX_SERIAL_NUMBER,
      TX_SOFTWARE_VERSION,
      TX_DEVICE_TYPE,
      TX_ABOUT_SOFTWARE_VERSION,
      TX_CALIBRATION_DATE,
      TX_ABOUT_SERIAL_NUMBER,
      TX_INTERNAL_ID,
      TX_CPU_CARD_NUMBER,
      TX_BOOT_VERSION,
      TX_SLAVE_TYPE,
      TX_INPUT_MODE,
      TX_METHOD,
      TX_VOLTAGE,
      TX_POLARITY,
      TX_RANGE,
      TX_WLAN_VERSION,
      TX_NOTES,
      TX_VRT72,
      TX_AC_DC}},
    // Choice values at x 170 with the frame of their pop-up list.
    {"choice value",
     2,
     147,
     127,
     {TX_VOLTAGE_MODE,
      TX_QUICK_T,
      TX_QUALITY_T,
      TX_TEST_LEAD,
      TX_R_2W,
      TX_R_2W_GND,
      TX_R_DIFF,
      TX_INSULATION,
      TX_C_2W,
      TX_C_2W_GND,
      TX_C_BALANCE,
      TX_MURRAY,
      TX_DC_K_PFM,
      TX_AC_K_PFM,
      TX_INTERRUPT,
      TX_NONE,
      TX_SETUP,
      TX_CABLE,
      TX_CU,
      TX_AL,
      TX_OFF,
      TX_5_MIN,
      TX_15_MIN,
      TX_60_MIN,
      TX_ENGLISH,
      TX_RUSSIAN,
      TX_GERMAN,
      TX_ITALIAN,
      TX_A_3_POINT,
      TX_NOISE_PROTECTED,
      TX_HIGH_SENSITIVITY,
      TX_EN_50289_1_5_2001,
      TX_2_POLE,
      TX_PHYSICAL,
      TX_OPEN_LOOP,
      TX_CLOSED_LOOP,
      TX_100_V,
      TX_250_V,
      TX_500_V,
      TX_POLARITY_A_PLUS,
      TX_POLARITY_A_MINUS,
      TX_300_MOHM,
      TX_10_GOHM,
      TX_CONDITION,
      TX_DC,
      TX_AC,
      TX_DC_R_K_PFM,
      TX_AC_R_K_PFM}},
    // Titles and centred lines of the screens.
    {"title",
     2,
     320,
     127,
     {TX_CABLE_DATA,
      TX_MAIN_MENU,
      TX_GENERAL_SETTINGS,
      TX_SAVE_RESULT,
      TX_DELETE,
      TX_EMPTY,
      TX_RESULT_MEMORY_FULL,
      TX_ABOUT,
      TX_VOLTAGE_MEASUREMENTS,
      TX_AC_DC_VOLTAGE_BETWEEN_A_AND_B,
      TX_LOOP_RESISTANCE,
      TX_LOOP_RESISTANCE_BETWEEN_A_AND_B,
      TX_RESISTANCE_DIFFERENCE_TITLE,
      TX_INSULATION_RESISTANCE,
      TX_INSULATION_RESISTANCE_BETWEEN_A_AND_B,
      TX_MUTUAL_CAPACITANCE_2_WIRE,
      TX_CAPACITIVE_BALANCE_TITLE,
      TX_INTERRUPTION_MEASUREMENT,
      TX_FAULT_LOCATION_MURRAY_METHOD,
      TX_FAULT_LOCATION_3_POINT_METHOD,
      TX_KUEPFMUELLER_TITLE,
      TX_CALIBRATION,
      TX_CAPACITANCE_2_WIRE_AND_GND,
      TX_WITH_SHORT_CIRCUIT_HEADING,
      TX_TWO_POLE_CAPACITANCES,
      TX_CABLE_PARAMETER_TESTS,
      TX_CABLE_FAULT_LOCATION,
      TX_CAPACITANCE_BETWEEN_A_AND_B,
      TX_WLAN,
      TX_DATA_TRANSFER,
      TX_DMM_TESTS,
      TX_HELP_MENU,
      TX_MULTI_SECTION_CABLE,
      TX_CABLE_LIBRARY}},
    {"centred line",
     2,
     320,
     127,
     {TX_SAVING_RESULT, TX_MEASURING, TX_OPEN_THE_FAR_ENDINGS_OF_WIRES, TX_OPEN_FAR_ENDINGS_LINE_2,
      TX_JOIN_THE_FAR_ENDINGS_OF_WIRES, TX_JOIN_FAR_ENDINGS_LINE_2, TX_START_THE_MEASUREMENT_PROMPT,
      TX_MEASURING_PLEASE_WAIT, TX_CONTINUE_WITH_START_STOP, TX_MEASURING_IN_PROGRESS,
      TX_UNSAVED_RESULTS_WILL_BE_LOST, TX_CONTINUE, TX_SELECT_NETWORK, TX_START_WITH_ENTER_PROMPT}},
    // The start-up self-test: the label ends at x 160, the verdict starts at x 170.
    {"self-test label", 2, 160, 127, {TX_SELFTEST}},
    {"self-test verdict", 2, 150, 127, {TX_PASSED}},
    // Drawn at x 10 on the countdown's row.
    {"overdriven mark", 2, 310, 127, {TX_OVERDRIVEN}},
    // Lines of the WLAN screens from the left edge (x 1 or 10) to the right edge.
    {"line at x 10",
     2,
     310,
     127,
     {TX_PASSWORD, TX_SCANNING_NETWORKS, TX_OPEN_NETWORK, TX_CONNECTING_TO_NETWORK,
      TX_USE_THIS_URL_IN_YOUR_BROWSER}},
    // Inside the instrument's box of a connection picture (65 pixels, framed).
    {"instrument box", 2, 63, 127, {TX_SENSITIVE, TX_PROTECTED}},
    // The bridge variant written in the instrument's box from 25 pixels right of its place.
    {"variant in the instrument box", 2, 25, 127, {TX_DC, TX_AC}},
    // Right-aligned to end at the countdown's seconds (x 190).
    {"countdown label", 2, 190, 127, {TX_TIME_LEFT}},
    // The standard cables: the group title from x 5, the type heading before the cross-sections
    // at x 80, and their heading followed by " [mm2]".
    {"cable group title", 2, 315, 127, {TX_STANDARD_CABLES}},
    {"cable type heading", 2, 69, 127, {TX_TYPE}},
    {"cross-section heading", 2, 190, 127, {TX_CROSS_SECT}},
    // The multi-section table's headings, each before the next column: SECT. centred on x 2
    // (so from x 0) before 50, LENGTH before 120, CABLE before 260.
    {"section heading", 2, 49, 127, {TX_SECT}},
    {"section length heading", 2, 69, 127, {TX_LENGTH}},
    {"section cable heading", 2, 139, 127, {TX_CABLE_LABEL}},
    // The cable summary of the CABLE LIBRARY menus at x 100.
    {"cable summary", 2, 220, 127, {TX_LOADED_CABLE, TX_MULTI_SECTION_CABLE}},
    // Result labels in font 3 followed by "=" and a value.
    {"font 3 result label",
     3,
     150,
     127,
     {TX_ERROR, TX_DC, TX_AC, TX_RL, TX_RISO_LABEL, TX_CM, TX_LX_L}},
    // Result labels right-aligned before the "=" of the value column at x 250.
    {"result label",
     2,
     240,
     127,
     {TX_RL,
      TX_F_AE,
      TX_F_BE,
      TX_R_ISO,
      TX_R_A_BE_R_AE,
      TX_R_B_AE_R_BE,
      TX_RA,
      TX_RB,
      TX_RX,
      TX_RY,
      TX_CM,
      TX_C_WIRE_A_E,
      TX_C_WIRE_B_E,
      TX_C_A_B,
      TX_C_A_E,
      TX_C_B_E,
      TX_TWO_POLE_C_AE,
      TX_TWO_POLE_C_BE,
      TX_TWO_POLE_R_AE,
      TX_TWO_POLE_R_BE}},
    // The disturbing-voltage labels end before the "=" at x 53.
    {"voltage label", 2, 44, 127, {TX_V_AB, TX_V_AE, TX_V_BE}},
    // Units follow a value of up to six characters in the value column.
    {"unit",
     2,
     30,
     127,
     {TX_M, TX_UNIT_V, TX_UNIT_OHM, TX_UNIT_OHM_PER_KM, TX_UNIT_OHM_KM, TX_UNIT_F,
      TX_UNIT_F_PER_KM}},
    // The loop-resistance screen's tone switch, centred over the F1 box.
    {"tone switch", 2, 77, 127, {TX_OFF_VALUE, TX_ON_VALUE}},
    // Headings of the capacitance results, centred on the title line.
    {"result heading",
     2,
     320,
     127,
     {TX_TWO_POLE_CAPACITANCES, TX_PHYSICAL_CAPACITANCES, TX_WITH_SHORT_CIRCUIT}},
    // The result screen: the notice of a disturbing voltage inside its 260-pixel frame, the
    // OVERDRIVEN box (100 pixels), the insulation result's own title, ΔC and the wire resistances
    // of the insulation picture (right-aligned at x + 18 from x 16).
    {"disturbing voltage notice",
     2,
     256,
     127,
     {TX_DISTURBING_VOLTAGE_NOTICE, TX_MAY_BE_INACCURATE}},
    {"overdriven box", 2, 96, 127, {TX_OVERDRIVEN_BOX}},
    {"insulation result title", 2, 320, 127, {TX_INSULATION_RESISTANCE_TITLE}},
    {"result label ΔC", 2, 240, 127, {TX_DELTA_C}},
    {"insulation picture label", 2, 34, 127, {TX_R_WIRE_A_E, TX_R_WIRE_B_E}},
    // The stored-items list: its title from x 1, the column headings and the values of the
    // first columns up to the next column (x 140, then 222 or 240), the last ones up to the
    // scroll marks at x 312.
    {"list title", 2, 310, 127, {TX_STORED_RESULTS_TITLE, TX_STORED_SETUPS}},
    {"list name column", 2, 139, 127, {TX_RESULT_NAME, TX_SETUP_NAME, TX_NO_NAME}},
    {"list heading at x 140", 2, 82, 127, {TX_MEAS_MODE, TX_CABLE_TYPE}},
    {"list mode column",
     2,
     82,
     127,
     {TX_VOLTAGE_MODE, TX_QUICK_T, TX_QUALITY_T, TX_TEST_LEAD, TX_R_2W, TX_R_2W_GND, TX_R_DIFF,
      TX_INSULATION, TX_C_2W, TX_C_2W_GND, TX_C_BALANCE, TX_MURRAY, TX_DC_K_PFM, TX_AC_K_PFM,
      TX_INTERRUPT, TX_A_3_POINT, TX_CONDITION, TX_DC_R_K_PFM, TX_AC_R_K_PFM}},
    {"list heading at x 222", 2, 90, 127, {TX_RESULT_TIME}},
    {"list heading at x 240", 2, 72, 127, {TX_CROSS_SECT}},
    // The lines of the voltage caution box (220 pixels, framed).
    {"caution line",
     2,
     218,
     127,
     {TX_CAUTION_LEVEL_1, TX_DC_100V_OR_AC_70V, TX_CAUTION_LEVEL_2, TX_DC_AC_PEAK_VOLTAGE_500V,
      TX_CAUTION_LEVEL_3, TX_DC_500V_OR_AC_350V}},
    // The insulation range, centred over the RANGE box.
    {"insulation range", 2, 77, 127, {TX_300M, TX_10G}},
    // 2 wire & GND: the countdown of the second run ends at x 80 (in Russian it stays at 184).
    {"left countdown label", 2, 80, 127, {TX_TIME_LEFT}},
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
      const std::string where =
          std::string(kLanguages[column].name) + ".txt @" + std::to_string(id);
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
        const std::string where = std::string(kLanguages[column].name) + ".txt @" +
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
        ADD_FAILURE() << kLanguages[column].name << ".txt @" << id << ": " << problem;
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
