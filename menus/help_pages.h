// The HELP MENU: the test menus again, with items that open the tests' help pages.
#pragma once
#include <cstdint>

#include "menus/menu_engine.h"

extern const MenuTable HelpMenu;
extern const MenuTable HelpMenuA;
extern const MenuTable HelpMenuB;
extern const MenuTable HelpMenuC;

// Shows the help page of the item with this TextId (nothing for an unknown one) and returns 0.
int ShowHelpPage(int16_t itemText);
// The page shown for an item, or 0.
int16_t HelpPageFor(int16_t itemText);
