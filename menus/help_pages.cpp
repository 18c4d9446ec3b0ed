/*
 * Builds the HELP MENU as constant tables for the menu engine: a top menu whose handlers run three
 * submenus, plus an upgrade item. Every leaf item calls ShowHelpPage with its own TextId.
 * HelpPageFor maps that TextId through kHelpRows to a page, which is shown in a message box. The
 * page depends only on the item's text, so an item whose text has no row gets page 0.
 */
#include "menus/help_pages.h"

#include "ui/catalogue.h"
#include "ui/message_box.h"

namespace {

// One row per item text; the lookup is linear and takes the first match.
struct HelpRow {
  int16_t item;
  int16_t page;
};
constexpr HelpRow kHelpRows[] = {
    {TX_UPGRADE, TX_UPGRADE_HELP_PAGE},
    {TX_AC_DC_MEASUREMENT, TX_VOLTAGE_HELP_PAGE},
    {TX_HELP_LOOP_RESISTANCE, TX_LOOP_RESISTANCE_HELP_PAGE},
    {TX_HELP_RESISTANCE_DIFFERENCE, TX_RESISTANCE_DIFF_HELP_PAGE},
    {TX_HELP_INSULATION_RESISTANCE, TX_INSULATION_HELP_PAGE},
    {TX_HELP_2_WIRE, TX_MUTUAL_CAPACITANCE_HELP_PAGE},
    {TX_HELP_2_WIRE_GND, TX_CAPACITANCE_GND_HELP_PAGE},
    {TX_HELP_CAPACITIVE_BALANCE, TX_CAPACITIVE_BALANCE_HELP_PAGE},
    {TX_HELP_MURRAY_METHOD, TX_MURRAY_HELP_PAGE},
    {TX_3_POINT_METHOD, TX_THREE_POINT_HELP_PAGE},
    {TX_HELP_KUEPFMUELLER_METHOD, TX_KUEPFMUELLER_HELP_PAGE},
    {TX_INTERRUPTION, TX_INTERRUPTION_HELP_PAGE},
    {TX_AC_DC_VOLTAGE, TX_DMM_VOLTAGE_HELP_PAGE},
    {TX_LOOP_RESISTANCE, TX_DMM_LOOP_HELP_PAGE},
    {TX_INSULATION_RESISTANCE, TX_DMM_INSULATION_HELP_PAGE},
    {TX_CAPACITANCE, TX_DMM_CAPACITANCE_HELP_PAGE},
};

// The submenu's result is passed up: the engine returns 1 from a nested run when a handler gives a
// non-zero result, so a power key or unwind inside the submenu leaves this menu too.
int OpenHelpMenuA(int16_t) {
  return MenuRun(HelpMenuA, 0);
}
int OpenHelpMenuB(int16_t) {
  return MenuRun(HelpMenuB, 0);
}
int OpenHelpMenuC(int16_t) {
  return MenuRun(HelpMenuC, 0);
}

// A y above 0 is a fixed top, −1 places the item one line below the previous shown item, and {}
// ends the list because its x and y are 0.
const MenuItem kHelpItems[] = {
    {.x = 90, .y = 50, .text = TX_CABLE_PARAMETER_TESTS, .onEnter = OpenHelpMenuA},
    {.x = 90, .y = -1, .text = TX_CABLE_FAULT_LOCATION, .onEnter = OpenHelpMenuB},
    {.x = 90, .y = -1, .text = TX_DMM_TESTS, .onEnter = OpenHelpMenuC},
    {.x = 90, .y = -1, .text = TX_UPGRADE, .onEnter = ShowHelpPage},
    {},
};
// The fixed tops 50, 86 and 158 split the items into three groups with gaps between them.
const MenuItem kHelpAItems[] = {
    {.x = 140, .y = 50, .text = TX_AC_DC_MEASUREMENT, .onEnter = ShowHelpPage},
    {.x = 140, .y = 86, .text = TX_HELP_LOOP_RESISTANCE, .onEnter = ShowHelpPage},
    {.x = 140, .y = -1, .text = TX_HELP_RESISTANCE_DIFFERENCE, .onEnter = ShowHelpPage},
    {.x = 140, .y = -1, .text = TX_HELP_INSULATION_RESISTANCE, .onEnter = ShowHelpPage},
    {.x = 140, .y = 158, .text = TX_HELP_2_WIRE, .onEnter = ShowHelpPage},
    {.x = 140, .y = -1, .text = TX_HELP_2_WIRE_GND, .onEnter = ShowHelpPage},
    {.x = 140, .y = -1, .text = TX_HELP_CAPACITIVE_BALANCE, .onEnter = ShowHelpPage},
    {},
};
const MenuItem kHelpBItems[] = {
    {.x = 110, .y = 70, .text = TX_HELP_MURRAY_METHOD, .onEnter = ShowHelpPage},
    {.x = 110, .y = -1, .text = TX_3_POINT_METHOD, .onEnter = ShowHelpPage},
    {.x = 110, .y = -1, .text = TX_HELP_KUEPFMUELLER_METHOD, .onEnter = ShowHelpPage},
    {.x = 110, .y = -1, .text = TX_INTERRUPTION, .onEnter = ShowHelpPage},
    {},
};
const MenuItem kHelpCItems[] = {
    {.x = 110, .y = 60, .text = TX_AC_DC_VOLTAGE, .onEnter = ShowHelpPage},
    {.x = 110, .y = -1, .text = TX_LOOP_RESISTANCE, .onEnter = ShowHelpPage},
    {.x = 110, .y = -1, .text = TX_INSULATION_RESISTANCE, .onEnter = ShowHelpPage},
    {.x = 110, .y = -1, .text = TX_CAPACITANCE, .onEnter = ShowHelpPage},
    {},
};

}  // namespace

// Title, background page (0 for none), no soft keys, then the items.
const MenuTable HelpMenu = {TX_HELP_MENU, 0, {}, kHelpItems};
// The second field draws TX_CABLE_PARAMETER_LABELS as a markup page behind the items.
const MenuTable HelpMenuA = {TX_CABLE_PARAMETER_TESTS, TX_CABLE_PARAMETER_LABELS, {}, kHelpAItems};
const MenuTable HelpMenuB = {TX_CABLE_FAULT_LOCATION, 0, {}, kHelpBItems};
const MenuTable HelpMenuC = {TX_DMM_TESTS, 0, {}, kHelpCItems};

int16_t HelpPageFor(int16_t itemText) {
  for (const HelpRow& row : kHelpRows)
    if (row.item == itemText) return row.page;
  // An unknown text gives 0, and ShowHelpPage passes that on to ShowMessage.
  return 0;
}

int ShowHelpPage(int16_t itemText) {
  // Returns 0 so the engine stays in the help menu and redraws it.
  ShowMessage(0, HelpPageFor(itemText));
  return 0;
}
