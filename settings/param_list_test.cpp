/*
 * Drives ParamListScreen, ParamEdit and ParamChoose on the host fixture with scheduled key presses
 * and snapshots, then checks what was drawn, the result flags returned and the values stored. Keys
 * schedules presses at 100 ms and every 200 ms after that. Snapshot times are picked halfway
 * between two presses, so each one sees the screen after one key and before the next. Every test
 * starts from the table ParamTableRebuild(0) builds in SetUp, and relies on its defaults: KEY BEEP
 * on, WIRE MATERIAL Cu, WIRE CROSS-SECTION 1000 and ENGLISH.
 */
#include "settings/param_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/lcd.h"
#include "host/screen_text.h"
#include "settings/param_edit.h"
#include "settings/settings_store.h"
#include "tests/support/host_fixture.h"
#include "tests/support/screen_reading.h"
#include "ui/catalogue.h"
#include "ui/fixed_point.h"

namespace {

// Digit keys of numeric mode.
constexpr KeyIndex kDigit0 = KiDown, kDigit1 = KiF1, kDigit2 = KiF2, kDigit4 = KiPageUp;

// Rows of the cable data screen. The blank row keeps a line but the cursor never stops on it.
// EDIT, two blank soft keys and APPLY fill soft-key places in order, so APPLY is the fourth and is
// pressed with F4.
const int32_t kCableDataList[] = {PAR_CABLE_TEMPERATURE,
                                  PAR_BLANK_ROW,
                                  PAR_CABLE_TYPE,
                                  PAR_WIRE_MATERIAL,
                                  PAR_WIRE_CROSS_SECTION,
                                  PAR_WIRE_RESISTANCE_RL_2,
                                  PAR_MUTUAL_CAPACITANCE,
                                  PAR_WIRE_TO_GND_CAPAC,
                                  PAR_EDIT,
                                  PAR_BLANK_SOFT_KEY,
                                  PAR_BLANK_SOFT_KEY,
                                  PAR_APPLY,
                                  0};
// The same rows with SAVE as the only soft key, so F1 presses it.
const int32_t kCableEditList[] = {PAR_CABLE_TEMPERATURE,
                                  PAR_BLANK_ROW,
                                  PAR_CABLE_TYPE,
                                  PAR_WIRE_MATERIAL,
                                  PAR_WIRE_CROSS_SECTION,
                                  PAR_WIRE_RESISTANCE_RL_2,
                                  PAR_MUTUAL_CAPACITANCE,
                                  PAR_WIRE_TO_GND_CAPAC,
                                  PAR_SAVE,
                                  0};
// Eighteen entries, one more than the 17 rows the screen shows, so reaching NOTES scrolls the
// list.
const int32_t kResultSettingsList[] = {PAR_METHOD,
                                       PAR_VOLTAGE,
                                       PAR_POLARITY,
                                       PAR_RANGE,
                                       PAR_AC_DC,
                                       PAR_INPUT_MODE,
                                       PAR_VRT72,
                                       PAR_CABLE_TYPE,
                                       PAR_WIRE_MATERIAL,
                                       PAR_WIRE_CROSS_SECTION,
                                       PAR_WIRE_RESISTANCE_RL_2,
                                       PAR_MUTUAL_CAPACITANCE,
                                       PAR_WIRE_TO_GND_CAPAC,
                                       PAR_CABLE_TEMPERATURE,
                                       PAR_CABLE_LENGTH,
                                       PAR_BLANK_ROW,
                                       PAR_OPERATOR_S_NAME,
                                       PAR_NOTES,
                                       0};

class ParamListTest : public HostFixture {
 protected:
  // The rebuild comes after the fixture's own setup, so values a test changes, such as the
  // language or the cable lock, start again from the table's defaults.
  void SetUp() override {
    HostFixture::SetUp();
    ParamTableRebuild(0);
  }
  // Presses the keys 200 ms apart from 100 ms on.
  void Keys(const std::vector<int>& keys) {
    // With n keys the k-th press (from 0) falls at 100 + 200k ms; the last of five keys is at 900
    // ms.
    uint64_t t = 100;
    for (int k : keys) {
      PressAt(t, k);
      t += 200;
    }
  }
  // The visible texts, "x,y:text" with a * for highlighted runs.
  static std::vector<std::string> Texts() {
    std::vector<std::string> all;
    for (const VisibleText& t : VisibleTexts()) {
      // For example, a highlighted name on the first row gives "10,35:CABLE TEMPERATURE*".
      all.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + ":" + t.text +
                    (t.highlighted ? "*" : ""));
    }
    return all;
  }
  // Names in the name column, top to bottom, with * for the highlighted one.
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const VisibleText& t : VisibleTexts()) {
      // Names are drawn at x = 10, and y >= 35 leaves out the title line at y = 9. Rows are 11
      // pixels apart, so the 17 rows run from y = 35 to 35 + 16 × 11 = 211.
      if (t.x == 10 && t.y >= 35) names.push_back(t.text + (t.highlighted ? "*" : ""));
    }
    return names;
  }
  // Records the names and the frame at ms from now.
  void SnapshotAt(uint64_t ms) {
    // The callback copies the whole frame of kLcdWidth × kLcdHeight colour values, so two frames
    // can later be compared for equality.
    At(ms, [this] {
      names.push_back(Names());
      frames.emplace_back(lcd.frame, lcd.frame + kLcdWidth * kLcdHeight);
    });
  }
  std::vector<std::vector<std::string>> names;
  std::vector<std::vector<int32_t>> frames;
};

// ESC comes at 100 ms and the snapshot at 50 ms sees the first drawing. No edit or action runs, so
// the ORed result is 0.
TEST_F(ParamListTest, GeneralSettingsShowsSixRows) {
  Keys({KiEsc});
  SnapshotAt(50);
  EXPECT_EQ(ParamListScreen(TX_GENERAL_SETTINGS, GeneralSettingsList, 0), 0);
  ASSERT_EQ(names.size(), 1u);
  const std::vector<std::string> expected = {"OPERATOR'S NAME*", "DATE-TIME",    "POWER OFF TIME",
                                             "KEY BEEP",         "SAVE WARNING", "LANGUAGE"};
  EXPECT_EQ(names[0], expected);
}

TEST_F(ParamListTest, LanguageStopsAtTheEndsOfItsListAndSwitchesTheTexts) {
  // Five Downs (100 to 900 ms) reach LANGUAGE, the sixth row. Right at 1100 ms is bracketed by the
  // snapshots at 1050 and 1250 and finds ITALIAN already at the end of kLanguages. Left at 1300 ms
  // then steps back to GERMAN, which sets ED_CHANGED.
  ParamSet(PAR_LANGUAGE, kLanguageItalian);  // ITALIAN, the last entry
  //            to LANGUAGE                          the end  GERMAN
  Keys({KiDown, KiDown, KiDown, KiDown, KiDown, KiRight, KiLeft, KiEsc});
  SnapshotAt(1050);  // before Right
  SnapshotAt(1250);  // after Right
  int32_t result = ParamListScreen(TX_GENERAL_SETTINGS, GeneralSettingsList, 0);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], frames[1]);  // nothing drawn
  EXPECT_EQ(ParamGet(PAR_LANGUAGE), kLanguageGerman);
  EXPECT_EQ(result & ED_CHANGED, ED_CHANGED);
  EXPECT_EQ(LanguageColumn(), 2);
  EXPECT_STREQ(CurrentText(TX_YES), "JA");  // every text is German from now on
}

// Down (100) and Help (300) open DATE-TIME's page, which the callback at 450 reads; ESC at 500
// closes it. Two more Downs reach KEY BEEP. Its record has help 0, so Help at 1100 leaves the
// frames at 1050 and 1250 the same.
TEST_F(ParamListTest, HelpShowsTheRowsHelpPageOnly) {
  Keys({KiDown, KiHelp, KiEsc, KiDown, KiDown, KiHelp, KiEsc});
  std::vector<std::vector<std::string>> screens;
  At(450, [&] { screens.push_back(Texts()); });  // the help page
  SnapshotAt(1050);                              // KEY BEEP current
  SnapshotAt(1250);                              // after "?" on KEY BEEP
  ParamListScreen(TX_GENERAL_SETTINGS, GeneralSettingsList, 0);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0][0], "133,9:DATE-TIME");
  EXPECT_EQ(screens[0][1], "1,35:Set the clock of the instrument.");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(names[0][3], "KEY BEEP*");
  EXPECT_EQ(frames[0], frames[1]);
}

// Down at 100 passes over the blank row to CABLE TYPE, and Down at 300 moves to WIRE MATERIAL. The
// blank row has no name, so seven names are read.
TEST_F(ParamListTest, CursorJumpsOverBlankAndReadOnlyRows) {
  Keys({KiDown, KiDown, KiEsc});
  SnapshotAt(50);
  SnapshotAt(250);
  SnapshotAt(450);
  ParamListScreen(TX_CABLE_DATA, kCableDataList, 0);
  ASSERT_EQ(names.size(), 3u);
  // The blank row keeps its line: CABLE TYPE stands on the third row.
  EXPECT_EQ(names[0], (std::vector<std::string>{"CABLE TEMPERATURE*", "CABLE TYPE", "WIRE MATERIAL",
                                                "WIRE CROSS-SECTION", "WIRE RESISTANCE (Rl/2)",
                                                "MUTUAL CAPACITANCE", "WIRE TO GND CAPAC"}));
  EXPECT_EQ(names[1][1], "CABLE TYPE*");
  EXPECT_EQ(names[2][2], "WIRE MATERIAL*");
  EXPECT_TRUE(OnScreen("EDIT"));
  EXPECT_TRUE(OnScreen("APPLY"));

  // Locked: only the temperature can be chosen, and the locked rows are drawn grey.
  names.clear();
  frames.clear();
  // The lock, carried into the groups by UpdateWireResistance, makes every cable row read-only
  // except the temperature. The Down at 100 therefore finds nothing to move to, and the snapshot
  // at 250 still shows the temperature highlighted.
  paramState.cableDataLocked = true;
  UpdateWireResistance();
  Keys({KiDown, KiEsc});
  SnapshotAt(250);
  ParamListScreen(TX_CABLE_DATA, kCableDataList, 0);
  EXPECT_EQ(names[0][0], "CABLE TEMPERATURE*");
  const std::vector<int32_t>& frame = frames[0];
  // Counts the colour values in an 11-pixel-high band from row y, over x = 10 to 159. y = 57 is
  // the third row, 35 + 2 × 11, and y = 35 is the first.
  auto inks = [&frame](int y) {
    std::vector<int> colours(16);
    for (int x = 10; x < 160; ++x) {
      for (int r = 0; r < 11; ++r) ++colours[frame[(y + r) * kLcdWidth + x]];
    }
    return colours;
  };
  EXPECT_GT(inks(57)[7], 0);  // CABLE TYPE in grey
  EXPECT_EQ(inks(57)[0], 0);
  EXPECT_EQ(inks(35)[7], 0);  // the temperature in black (highlighted: white on black)
}

// F1 presses SAVE, the only soft key of the edit list; no edit ran, so the result is PL_ACCEPTED
// alone.
TEST_F(ParamListTest, SoftKeysRunTheirActions) {
  Keys({KiF1});
  EXPECT_EQ(ParamListScreen(TX_CABLE_DATA, kCableEditList, 0), PL_ACCEPTED);  // SAVE

  Keys({KiRight, KiF4});  // Right on the temperature, then APPLY
  int32_t result = ParamListScreen(TX_CABLE_DATA, kCableDataList, 0);
  EXPECT_EQ(result, PL_ACCEPTED);  // the temperature is a number: Right changes nothing

  // Two Downs pass over the blank row to WIRE MATERIAL. Right changes Cu to Al, and its ED_CHANGED
  // is ORed with APPLY's PL_ACCEPTED.
  Keys({KiDown, KiDown, KiRight, KiF4});  // WIRE MATERIAL Cu -> Al, then APPLY
  result = ParamListScreen(TX_CABLE_DATA, kCableDataList, 0);
  EXPECT_EQ(result, PL_ACCEPTED | ED_CHANGED);
  EXPECT_EQ(ParamGet(PAR_WIRE_MATERIAL), TX_AL);

  // Whatever ran before, the power key ends the screen with 0.
  Keys({KiF1, KiEsc, KiPower});  // EDIT (not there yet: it says so until ESC)
  EXPECT_EQ(ParamListScreen(TX_CABLE_DATA, kCableDataList, 0), 0);
}

TEST_F(ParamListTest, LongListsScrollWithMarks) {
  // The 17 Downs fall from 100 to 3300 ms and ESC at 3500 ms, so the callback at 3450 sees the
  // screen after the last Down.
  std::vector<int> keys(17, KiDown);  // to NOTES, the 18th row
  keys.push_back(KiEsc);
  Keys(keys);
  std::vector<std::vector<std::string>> screens;
  At(50, [&] { screens.push_back(Texts()); });
  At(3450, [&] { screens.push_back(Texts()); });
  ParamListScreen(TX_MEASURING_MODE, kResultSettingsList, 0);
  ASSERT_EQ(screens.size(), 2u);
  auto has = [](const std::vector<std::string>& texts, const std::string& t) {
    for (const std::string& s : texts) {
      if (s == t) return true;
    }
    return false;
  };
  // The marks stand at x = 312: the down mark on the last row (y = 211), the up mark on the first
  // (y = 35).
  EXPECT_TRUE(has(screens[0], "312,211:\xe2\x86\x93"));  // down mark
  EXPECT_FALSE(has(screens[0], "312,35:\xe2\x86\x91"));
  EXPECT_TRUE(has(screens[1], "312,35:\xe2\x86\x91"));  // up mark
  EXPECT_FALSE(has(screens[1], "312,211:\xe2\x86\x93"));
  EXPECT_TRUE(has(screens[1], "10,211:NOTES*"));
  EXPECT_FALSE(has(screens[1], "10,35:METHOD"));
}

TEST_F(ParamListTest, ChoiceEndsChangeNothingAndDrawNothing) {
  // ParamEdit is called with no list screen open. A value is drawn first so that the frame
  // comparisons below have something to compare against.
  int p = ParamFind(PAR_WIRE_MATERIAL);  // WIRE MATERIAL: Cu, Al
  ParamDrawValue(p, 170, 60);
  std::vector<int32_t> before(lcd.frame, lcd.frame + kLcdWidth * kLcdHeight);
  // Cu is the first choice, so Left has nowhere to go: the result is 0 and the frame is unchanged.
  EXPECT_EQ(ParamEdit(p, 170, 60, KeyLeft), 0);
  EXPECT_EQ(ParamGet(PAR_WIRE_MATERIAL), TX_CU);
  EXPECT_EQ(std::vector<int32_t>(lcd.frame, lcd.frame + kLcdWidth * kLcdHeight), before);
  EXPECT_EQ(ParamEdit(p, 170, 60, KeyRight), ED_CHANGED);
  EXPECT_EQ(ParamGet(PAR_WIRE_MATERIAL), TX_AL);
  EXPECT_TRUE(OnScreen("Al"));
  std::vector<int32_t> after(lcd.frame, lcd.frame + kLcdWidth * kLcdHeight);
  EXPECT_NE(before, after);
  // Al is the last choice, so Right also returns 0 and draws nothing.
  EXPECT_EQ(ParamEdit(p, 170, 60, KeyRight), 0);
  EXPECT_EQ(std::vector<int32_t>(lcd.frame, lcd.frame + kLcdWidth * kLcdHeight), after);
  // KEY BEEP starts at 1, so Enter toggles it to 0.
  EXPECT_EQ(ParamEdit(ParamFind(PAR_KEY_BEEP), 170, 80, KeyEnter), ED_CHANGED);  // a switch toggles
  EXPECT_EQ(ParamGet(PAR_KEY_BEEP), 0);
  EXPECT_TRUE(OnScreen("[ ]"));
}

TEST_F(ParamListTest, EnterWithoutDigitsClearsOnlyOptionalNumbers) {
  // The Enter is queued before ParamEdit opens the entry, which then reads it as an entry with no
  // digits.
  Keys({KiEnter});
  // CABLE LENGTH has PF_NOTSET, so an empty entry stores NoValue16 and reports ED_CHANGED with
  // ED_SCREEN.
  EXPECT_EQ(ParamEdit(ParamFind(PAR_CABLE_LENGTH), 170, 60, KeyEnter), ED_CHANGED | ED_SCREEN);
  EXPECT_EQ(ParamGet(PAR_CABLE_LENGTH), NoValue16);  // CABLE LENGTH is not set now

  Keys({KiEnter});
  // WIRE CROSS-SECTION has no PF_NOTSET, so an empty entry keeps 1000 and reports only ED_SCREEN.
  EXPECT_EQ(ParamEdit(ParamFind(PAR_WIRE_CROSS_SECTION), 170, 60, KeyEnter), ED_SCREEN);
  EXPECT_EQ(ParamGet(PAR_WIRE_CROSS_SECTION), 1000);  // WIRE CROSS-SECTION keeps its value

  Keys({kDigit2, kDigit4, KiEnter});  // 0.24 mm2
  EXPECT_EQ(ParamEdit(ParamFind(PAR_WIRE_CROSS_SECTION), 170, 60, KeyEnter),
            ED_CHANGED | ED_SCREEN);
  // Format 2 means two decimals, so the digits 2 and 4 read as 0.24 and are stored as 24.
  EXPECT_EQ(ParamGet(PAR_WIRE_CROSS_SECTION), 24);

  Keys({kDigit1, kDigit0, kDigit0, kDigit0, KiEnter});  // CABLE RESISTANCE 20C 1.000 Ohm/km
  EXPECT_EQ(ParamEdit(ParamFind(PAR_CABLE_RESISTANCE_20C), 170, 60, KeyEnter),
            ED_CHANGED | ED_SCREEN);
  EXPECT_EQ(ParamGet(PAR_CABLE_RESISTANCE_20C), 1000);
  // This matches UpdateWireResistance for 1.000 Ohm/km, 8.0 °C and copper: 1000 × (1 + 0.00393 ×
  // (8.0 − 20)) + 0.5 = 953.34, truncated to 953.
  EXPECT_EQ(ParamGet(PAR_WIRE_RESISTANCE_RL_2), 953);  // derived again after the edit
}

TEST_F(ParamListTest, TextEditKeepsFifteenCharacters) {
  // SETUP NAME has 16 bytes, and ParamValidate keeps a zero in the last one, so the sixteenth 1 is
  // lost.
  std::vector<int> keys(16, kDigit1);  // sixteen 1s into a 16-byte buffer
  keys.push_back(KiEnter);
  Keys(keys);
  EXPECT_EQ(ParamEdit(ParamFind(PAR_SETUP_NAME), 170, 60, KeyEnter), ED_CHANGED | ED_SCREEN);
  EXPECT_STREQ(ParamText(PAR_SETUP_NAME), "111111111111111");

  // ESC drops the typed 2, leaving the text as it was and reporting only ED_SCREEN.
  Keys({kDigit2, KiEsc});
  EXPECT_EQ(ParamEdit(ParamFind(PAR_SETUP_NAME), 170, 60, KeyEnter), ED_SCREEN);
  EXPECT_STREQ(ParamText(PAR_SETUP_NAME), "111111111111111");
}

TEST_F(ParamListTest, ChoicePopUpScrollsAndStores) {
  // kMeasuringModes has 19 entries. Seventeen Downs from the first, VOLTAGE MODE, reach the 18th,
  // which makes the pop-up scroll by one.
  int p = ParamFind(PAR_MEASURING_MODE);  // MEASURING MODE: 19 entries, 17 shown
  std::vector<int> keys(17, KiDown);
  keys.push_back(KiEnter);
  Keys(keys);
  std::vector<std::vector<std::string>> screens;
  At(50, [&] { screens.push_back(Texts()); });
  At(3450, [&] { screens.push_back(Texts()); });
  EXPECT_EQ(ParamChoose(p, 170, 40), ED_CHANGED | ED_SCREEN);
  EXPECT_EQ(ParamGet(PAR_MEASURING_MODE), TX_A_3_POINT);  // the 18th entry: A 3 POINT
  ASSERT_EQ(screens.size(), 2u);
  auto find = [](const std::vector<std::string>& texts, const std::string& t) {
    for (const std::string& s : texts) {
      if (s.find(t) != std::string::npos) return true;
    }
    return false;
  };
  // The checks match substrings. VOLTAGE* is the highlighted first entry, and CONDITION, the 19th,
  // is still below the visible rows at both times.
  EXPECT_TRUE(find(screens[0], "VOLTAGE*"));
  EXPECT_FALSE(find(screens[0], "CONDITION"));
  EXPECT_TRUE(find(screens[1], "A 3 POINT*"));
  EXPECT_FALSE(find(screens[1], "CONDITION"));  // still below, one row further
  EXPECT_FALSE(find(screens[1], ":VOLTAGE"));
  const std::string up = "\xe2\x86\x91", down = "\xe2\x86\x93";
  EXPECT_FALSE(find(screens[0], up));
  EXPECT_TRUE(find(screens[0], down));
  EXPECT_TRUE(find(screens[1], up));
  EXPECT_TRUE(find(screens[1], down));

  // ESC after a Down keeps the stored choice and reports only ED_SCREEN.
  Keys({KiDown, KiEsc});
  EXPECT_EQ(ParamChoose(p, 170, 40), ED_SCREEN);
  EXPECT_EQ(ParamGet(PAR_MEASURING_MODE), TX_A_3_POINT);
}

}  // namespace
