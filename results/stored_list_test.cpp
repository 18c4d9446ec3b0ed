/*
 * Tests StoredList on the host with results and setups written to memory as the program stores
 * them. Each test schedules key presses with PressAt and checks with CheckAt, then calls the list,
 * which runs until ESC or a pick returns from it. Rows reads the first column back from the
 * screen, so every check sees only what the list drew. As in the result-screen tests, TearDown
 * fails a test whose scheduled check never ran.
 */
#include "results/stored_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/key_input.h"
#include "host/keys.h"
#include "host/screen_text.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "results/result_memory.h"
#include "results/result_save.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "settings/setups.h"
#include "tests/support/host_fixture.h"
#include "tests/support/screen_reading.h"
#include "ui/catalogue.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"

namespace {

// The names in the first column, top to bottom, and which of them is highlighted.
std::vector<std::string> Rows(int* selected = nullptr) {
  // A row counts when its text starts at x 1 within the 17 rows of 11 pixels from y 35. The
  // highlighted one gives its index in the returned list.
  std::vector<std::string> rows;
  for (const VisibleText& t : VisibleTexts()) {
    if (t.x != 1 || t.y < 35 || t.y >= 35 + 17 * 11) continue;
    if (t.highlighted && selected != nullptr) *selected = static_cast<int>(rows.size());
    rows.push_back(t.text);
  }
  return rows;
}

std::string Name(int i) {
  char name[8];
  // Two digits keep the names the same width, so Name(7) is "R07" and the rows read in storing
  // order.
  std::snprintf(name, sizeof name, "R%02d", i);
  return name;
}

void SetText(int32_t id, const std::string& text) {
  // snprintf cuts a text longer than the parameter's buffer and always ends it with a terminator.
  const int position = ParamFind(id);
  std::snprintf(ParamTextAt(position), static_cast<size_t>(ParamTextSize(position)), "%s",
                text.c_str());
}

// A result stored as SAVE stores it, with this name and cable temperature.
void StoreResult(const std::string& name, int32_t temperature = 0) {
  SetMeasMode(MM_LOOP);
  ClearResults();
  SetText(PAR_RESULT_NAME, name);
  ParamSet(PAR_CABLE_TEMPERATURE, temperature);
  // After ResultSave must return 2, the directory count is set to one past the result just saved
  // and written back, so the new result becomes the last list item.
  ASSERT_EQ(ResultSave(1), 2);
  resultMemory.directory.count = static_cast<uint16_t>(resultMemory.currentResult + 1);
  ResultDirectoryWrite();
}

void StoreSetup(const std::string& name, int32_t type) {
  SetText(PAR_SETUP_NAME, name);
  ParamSet(PAR_SETUP_TYPE, type);
  // Written at the index equal to the current count and then counted, so each call appends one
  // setup after the others.
  SetupWrite(SetupCount());
  SetSetupCount(SetupCount() + 1);
}

bool CableSetup() {
  // The list loads each setup into the parameter table before calling the filter, so this reads
  // the item's own type.
  return ParamGet(PAR_SETUP_TYPE) == TX_CABLE;
}

constexpr StoredListColumn kResultColumns[] = {
    {PAR_RESULT_NAME, 1}, {PAR_MEASURING_MODE, 140}, {PAR_RESULT_TIME, 222}, {0, 0}};
constexpr StoredListColumn kSetupColumns[] = {
    {PAR_SETUP_NAME, 1}, {PAR_CABLE_TYPE, 140}, {PAR_WIRE_CROSS_SECTION, 240}, {0, 0}};

class StoredListTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    ParamTableRebuild(0);
    // Both erase calls pass no confirmation, so each test starts with empty stores without a page
    // that needs a key.
    ResultsErase(0);
    SetupsErase(false);
    ClearScreen();
  }
  // Checks at time ms, counted so that a check that never ran is noticed.
  void CheckAt(uint64_t ms, std::function<void()> check) {
    ++expected;
    At(ms, [this, check] {
      check();
      ++checked;
    });
  }
  int32_t Results() {
    return StoredList(SL_RESULTS, SL_BROWSE, nullptr, kResultColumns, TX_STORED_RESULTS_TITLE);
  }
  void TearDown() override {
    EXPECT_EQ(checked, expected) << "a check did not run";
    HostFixture::TearDown();
  }
  int expected = 0, checked = 0;
};

// 20 results fill 17 rows. PageDown jumps to the first item after the page, and PageDown again,
// with nothing after, selects the last row. PageUp steps back over up to 17 items to item 0,
// keeping row 2.
TEST_F(StoredListTest, PagesThroughTwentyResults) {
  for (int i = 0; i < 20; ++i) StoreResult(Name(i));
  CheckAt(100, [] {
    int selected = -1;
    const std::vector<std::string> rows = Rows(&selected);
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows.front(), "R00");
    EXPECT_EQ(rows.back(), "R16");
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(OnScreen("↓"));
    EXPECT_FALSE(OnScreen("↑"));
    EXPECT_TRUE(OnScreen("R 2W"));
  });
  PressAt(200, KiPageDown);
  CheckAt(400, [] {
    EXPECT_EQ(Rows(), (std::vector<std::string>{"R17", "R18", "R19"}));
    EXPECT_TRUE(OnScreen("↑"));
    EXPECT_FALSE(OnScreen("↓"));
  });
  PressAt(500, KiPageDown);  // nothing follows: the last row is selected
  CheckAt(700, [] {
    int selected = -1;
    Rows(&selected);
    EXPECT_EQ(selected, 2);
  });
  PressAt(800, KiPageUp);
  CheckAt(1000, [] {
    int selected = -1;
    const std::vector<std::string> rows = Rows(&selected);
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows.front(), "R00");
    EXPECT_EQ(selected, 2);
  });
  PressAt(1100, KiUp);
  PressAt(1200, KiUp);
  PressAt(1300, KiUp);  // at row 0 of item 0: nothing more
  PressAt(1400, KiDown);
  CheckAt(1600, [] {
    int selected = -1;
    Rows(&selected);
    EXPECT_EQ(selected, 1);
  });
  // Down at the last row scrolls by one item.
  for (int i = 0; i < 16; ++i) PressAt(1700 + 100 * i, KiDown);
  // Fifteen of the sixteen downs move the selection from row 1 to row 16. The last scrolls the
  // first row to R01, leaving row 16 selected, now on R17.
  CheckAt(3500, [] {
    int selected = -1;
    const std::vector<std::string> rows = Rows(&selected);
    EXPECT_EQ(rows.front(), "R01");
    EXPECT_EQ(rows.back(), "R17");
    EXPECT_EQ(selected, 16);
  });
  PressAt(3600, KiEsc);
  EXPECT_EQ(Results(), 0);
}

// The TIME column shows the whole time of every row, and the scroll marks at the right edge of
// the first and last rows stand clear of every text.
TEST_F(StoredListTest, TimesAreWholeAndTheScrollMarksClearOfThem) {
  // One Down plus sixteen more: sixteen reach the last row and the seventeenth scrolls, so items
  // lie both above and below and both marks show.
  for (int i = 0; i < 20; ++i) StoreResult(Name(i));
  PressAt(100, KiDown);
  for (int i = 0; i < 16; ++i) PressAt(200 + 100 * i, KiDown);  // scrolled: both marks
  CheckAt(2000, [] {
    EXPECT_TRUE(OnScreen("↑"));
    EXPECT_TRUE(OnScreen("↓"));
    int times = 0;
    for (const VisibleText& t : VisibleTexts()) {
      if (t.y < 35 || t.y >= 35 + 17 * 11) continue;
      if (t.text == "↑" || t.text == "↓") {
        EXPECT_EQ(t.x, 312);
        continue;
      }
      // Every row text must end at or before x 312, where both marks are drawn.
      EXPECT_LE(t.x + t.width, 312) << t.text << " at y " << t.y;
      if (t.x != 222) continue;
      ++times;
      // dd/mm/yy-hh:mm
      ASSERT_EQ(t.text.size(), 14u) << t.text;
      EXPECT_EQ(
          t.text.substr(2, 1) + t.text.substr(5, 1) + t.text.substr(8, 1) + t.text.substr(11, 1),
          "//-:")
          << t.text;
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(t.text.back()))) << t.text;
    }
    EXPECT_EQ(times, 17);
  });
  PressAt(2100, KiEsc);
  EXPECT_EQ(Results(), 0);
}

TEST_F(StoredListTest, DeletingTheOnlyResultLeavesAnEmptyList) {
  // EMPTY and DELETE appear only while a row is selected. After the only result is deleted no row
  // remains, so F1 and ENTER do nothing and the headings stay on screen.
  StoreResult("ONLY");
  CheckAt(100, [] {
    EXPECT_EQ(Rows(), std::vector<std::string>{"ONLY"});
    EXPECT_TRUE(OnScreen("EMPTY"));
    EXPECT_TRUE(OnScreen("DELETE"));
  });
  PressAt(200, KiF2);
  CheckAt(400, [] { EXPECT_TRUE(OnScreen("DELETE")); });
  PressAt(500, KiF4);  // NO: the list as it was
  CheckAt(700, [] { EXPECT_EQ(Rows(), std::vector<std::string>{"ONLY"}); });
  PressAt(800, KiF2);
  PressAt(1000, KiF3);  // YES
  CheckAt(1200, [] {
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(OnScreen("EMPTY"));
    EXPECT_FALSE(OnScreen("DELETE"));
  });
  PressAt(1300, KiF1);  // nothing selected: nothing to erase
  PressAt(1400, KiEnter);
  CheckAt(1600, [] { EXPECT_TRUE(OnScreen("RESULT NAME")); });
  PressAt(1700, KiEsc);
  EXPECT_EQ(Results(), 0);
  EXPECT_EQ(resultMemory.directory.count, 0);
}

TEST_F(StoredListTest, SettingsComeBackAndAnEmptyNameStaysEmpty) {
  // The empty name is drawn as "no_name" in German. After the list closes, the user's temperature
  // and name come back and the stored name is still empty.
  StoreResult("", 250);
  StoreResult("NAMED", 300);
  ParamSet(PAR_LANGUAGE, TX_GERMAN);
  ParamSet(PAR_CABLE_TEMPERATURE, 123);
  SetText(PAR_RESULT_NAME, "MINE");
  CheckAt(100, [] { EXPECT_EQ(Rows(), (std::vector<std::string>{"kein_Name", "NAMED"})); });
  PressAt(200, KiEnter);  // the result as recalled, then the list again
  CheckAt(400, [] { EXPECT_TRUE(OnScreen("SETUP")); });
  PressAt(500, KiEsc);
  CheckAt(700, [] { EXPECT_EQ(Rows().size(), 2u); });
  PressAt(800, KiEsc);
  EXPECT_EQ(Results(), 0);
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 123);
  EXPECT_STREQ(ParamText(PAR_RESULT_NAME), "MINE");
  ASSERT_EQ(ResultLoadParams(0), 1);
  EXPECT_STREQ(ParamText(PAR_RESULT_NAME), "");
}

TEST_F(StoredListTest, PickListsAndEmptiesOnlyTheCablesOfTheFilter) {
  // The filter keeps only the two cable setups, items 1 and 3. Down then ENTER picks item 3,
  // returning kStoredListPicked + 3. EMPTY under a filter asks once and deletes only C1 and C2,
  // leaving S1 and S2 at 0 and 1.
  StoreSetup("S1", TX_SETUP);
  StoreSetup("C1", TX_CABLE);
  StoreSetup("S2", TX_SETUP);
  StoreSetup("C2", TX_CABLE);
  CheckAt(100, [] {
    EXPECT_EQ(Rows(), (std::vector<std::string>{"C1", "C2"}));
    EXPECT_TRUE(OnScreen("CROSS-SECT"));
  });
  PressAt(200, KiDown);
  PressAt(300, KiEnter);
  EXPECT_EQ(StoredList(SL_SETUPS, SL_PICK, CableSetup, kSetupColumns, 0), kStoredListPicked + 3);

  PressAt(100, KiF1);
  CheckAt(300, [] { EXPECT_TRUE(OnScreen("All stored setups will be lost.")); });
  PressAt(400, KiF3);
  CheckAt(600, [] { EXPECT_TRUE(Rows().empty()); });
  PressAt(700, KiEsc);
  EXPECT_EQ(StoredList(SL_SETUPS, SL_PICK, CableSetup, kSetupColumns, 0), 0);
  ASSERT_EQ(SetupCount(), 2);
  SetupLoad(0, nullptr);
  EXPECT_STREQ(ParamText(PAR_SETUP_NAME), "S1");
  SetupLoad(1, nullptr);
  EXPECT_STREQ(ParamText(PAR_SETUP_NAME), "S2");
}

TEST_F(StoredListTest, EmptyWithoutFilterErasesEveryResult) {
  for (int i = 0; i < 3; ++i) StoreResult(Name(i));
  // Down first moves the selection, since F1 is ignored while no row is selected. With no filter
  // EMPTY erases every result after its confirmation.
  PressAt(100, KiDown);
  PressAt(200, KiF1);
  CheckAt(400, [] { EXPECT_TRUE(OnScreen("All stored results will be lost.")); });
  PressAt(500, KiF3);
  CheckAt(700, [] { EXPECT_TRUE(Rows().empty()); });
  PressAt(800, KiEsc);
  EXPECT_EQ(Results(), 0);
  EXPECT_EQ(resultMemory.directory.count, 0);
}

}  // namespace
