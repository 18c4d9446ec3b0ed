#include "menus/menu_engine.h"

#include <gtest/gtest.h>

#include "firmware/menu_tree.h"
#include "host/lcd.h"
#include "host/screen_text.h"
#include "results/usb_transfer.h"
#include "tests/support/all_state_reset_fixture.h"
#include "ui/catalogue.h"
#include "ui/font.h"

namespace {

using MenuEngineTest = AllStateResetFixture;

TEST_F(MenuEngineTest, PlacementFollowsShownItemsOnly) {
  SelectFont(2);  // 11 px: a line is 12 px apart
  EXPECT_EQ(MenuItemY(MainMenu, 0), 50);
  EXPECT_EQ(MenuItemY(MainMenu, 2), 74);
  EXPECT_EQ(MenuItemY(MainMenu, 3), 120);
  EXPECT_EQ(MenuItemY(DataTransferMenu, 1), 70 + 4 * 11 + 1);
  EXPECT_EQ(MenuItemY(DataTransferMenu, 2), 70 + 4 * 11 + 1 + 12);

  // The report options are hidden unless shown: a hidden item leaves no gap.
  const MenuItem items[] = {{10, 50, TX_CABLE_PARAMETER_TESTS, nullptr, nullptr, 0, 0},
                            {10, -1, TX_PDF, nullptr, nullptr, 0, 0},
                            {10, -1, TX_CABLE_FAULT_LOCATION, nullptr, nullptr, 0, 0},
                            {}};
  const MenuTable table = {0, 0, {}, items};
  menuState.reportOptionsShown = false;
  EXPECT_EQ(MenuItemY(table, 2), 62);
  menuState.reportOptionsShown = true;
  EXPECT_EQ(MenuItemY(table, 2), 74);
}

TEST_F(MenuEngineTest, ReportSoftKeysAreDrawnOnlyWhileShown) {
  auto soft = [] {
    int n = 0;
    for (const VisibleText& t : VisibleTexts()) n += t.y == 228;
    return n;
  };
  menuState.reportOptionsShown = false;
  MenuDraw(DataTransferMenu);
  EXPECT_EQ(soft(), 0);
  menuState.reportOptionsShown = true;
  MenuDraw(DataTransferMenu);
  EXPECT_EQ(soft(), 3);
}

// Up from the first item passes over a hidden last item; ENTER runs the handler with the item's
// TextId and a non-zero result unwinds a nested menu.
int handled = 0;
int Unwind(int16_t text) {
  handled = text;
  return 1;
}

TEST_F(MenuEngineTest, HiddenItemsArePassedOverAndHandlersUnwind) {
  const MenuItem items[] = {{10, 50, TX_CABLE_PARAMETER_TESTS, nullptr, Unwind, 0, 0},
                            {10, -1, TX_CABLE_FAULT_LOCATION, nullptr, Unwind, 0, 0},
                            {10, -1, TX_HTML, nullptr, Unwind, 0, 0},
                            {}};
  const MenuTable table = {0, 0, {}, items};
  menuState.reportOptionsShown = false;
  PressAt(100, KiUp);     // Up: wraps to 990, passing over the hidden 1098
  PressAt(200, KiEnter);  // ENTER
  menuState.depth = 1;    // run as a submenu
  EXPECT_EQ(MenuRun(table, 0), 1);
  EXPECT_EQ(handled, TX_CABLE_FAULT_LOCATION);
  EXPECT_EQ(menuState.depth, 1);
  menuState.depth = 0;
}

}  // namespace
