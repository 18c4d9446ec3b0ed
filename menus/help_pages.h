// The HELP MENU: the test menus again, with items that open the tests' help pages.
#pragma once
#include <cstdint>

// Shows the help page of the item with this TextId (nothing for an unknown one) and returns 0.
int ShowHelpPage(int16_t itemText);
// The page shown for an item, or 0.
int16_t HelpPageFor(int16_t itemText);
