#include "menus/menu_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/menu_tree.h"
#include "host/lcd.h"
#include "host/screen_text.h"
#include "results/usb_transfer.h"
#include "tests/support/host_fixture.h"
#include "ui/catalogue.h"
#include "ui/font.h"

namespace {

using MenuEngineTest = HostFixture;

// Items and soft keys that name a predicate are shown while it holds.
bool shownNow;
bool ShownNow() {
  return shownNow;
}

TEST_F(MenuEngineTest, PlacementFollowsShownItemsOnly) {
  SelectFont(2);  // 11 px: a line is 12 px apart
  EXPECT_EQ(MenuItemY(MainMenu, 0), 50);
  EXPECT_EQ(MenuItemY(MainMenu, 2), 74);
  EXPECT_EQ(MenuItemY(MainMenu, 3), 120);
  EXPECT_EQ(MenuItemY(DataTransferMenu, 1), 70 + 4 * 11 + 1);
  EXPECT_EQ(MenuItemY(DataTransferMenu, 2), 70 + 4 * 11 + 1 + 12);

  // A hidden item leaves no gap.
  const MenuItem items[] = {{.x = 10, .y = 50, .text = TX_CABLE_PARAMETER_TESTS},
                            {.x = 10, .y = -1, .text = TX_PDF, .shown = ShownNow},
                            {.x = 10, .y = -1, .text = TX_CABLE_FAULT_LOCATION},
                            {}};
  const MenuTable table = {0, 0, {}, items};
  shownNow = false;
  EXPECT_EQ(MenuItemY(table, 2), 62);
  shownNow = true;
  EXPECT_EQ(MenuItemY(table, 2), 74);
}

// A hidden soft key is neither drawn nor run; one without a predicate always is.
int softRuns = 0;
int CountSoft(int16_t) {
  ++softRuns;
  return 0;
}

TEST_F(MenuEngineTest, SoftKeysAreDrawnAndRunOnlyWhileShown) {
  auto labels = [] {
    std::vector<std::string> row;
    for (const VisibleText& t : VisibleTexts())
      if (t.y == 228) row.push_back(t.text);
    return row;
  };
  const MenuItem items[] = {{.x = 10, .y = 50, .text = TX_CABLE_PARAMETER_TESTS}, {}};
  const MenuTable table = {0,
                           0,
                           {{.label = TX_PDF, .handler = CountSoft},
                            {.label = TX_HTML, .handler = CountSoft, .shown = ShownNow}},
                           items};
  shownNow = false;
  MenuDraw(table);
  EXPECT_EQ(labels(), (std::vector<std::string>{"PDF"}));
  shownNow = true;
  MenuDraw(table);
  EXPECT_EQ(labels(), (std::vector<std::string>{"PDF", "HTML"}));

  shownNow = false;
  softRuns = 0;
  PressAt(100, KiF2);  // hidden: nothing
  PressAt(200, KiF1);
  At(300, [] { shownNow = true; });
  PressAt(400, KiF2);
  PressAt(500, KiEsc);
  menuState.depth = 1;  // run as a submenu, which ESC leaves
  EXPECT_EQ(MenuRun(table, 0), 0);
  menuState.depth = 0;
  EXPECT_EQ(softRuns, 2);
}

// Up from the first item passes over a hidden last item; ENTER runs the handler with the item's
// TextId and a non-zero result unwinds a nested menu.
int handled = 0;
int Unwind(int16_t text) {
  handled = text;
  return 1;
}

TEST_F(MenuEngineTest, HiddenItemsArePassedOverAndHandlersUnwind) {
  const MenuItem items[] = {
      {.x = 10, .y = 50, .text = TX_CABLE_PARAMETER_TESTS, .onEnter = Unwind},
      {.x = 10, .y = -1, .text = TX_CABLE_FAULT_LOCATION, .onEnter = Unwind},
      {.x = 10, .y = -1, .text = TX_HTML, .onEnter = Unwind, .shown = ShownNow},
      {}};
  const MenuTable table = {0, 0, {}, items};
  shownNow = false;
  PressAt(100, KiUp);     // Up: wraps to the second, passing over the hidden third
  PressAt(200, KiEnter);  // ENTER
  menuState.depth = 1;    // run as a submenu
  EXPECT_EQ(MenuRun(table, 0), 1);
  EXPECT_EQ(handled, TX_CABLE_FAULT_LOCATION);
  EXPECT_EQ(menuState.depth, 1);
  menuState.depth = 0;
}

}  // namespace
