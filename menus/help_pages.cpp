#include "menus/help_pages.h"

#include "menus/menu_tree.h"
#include "ui/catalogue.h"
#include "ui/message_box.h"

namespace {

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
    {TX_HELP_KUPFMULLER_METHOD, TX_KUPFMULLER_HELP_PAGE},
    {TX_INTERRUPTION, TX_INTERRUPTION_HELP_PAGE},
    {TX_AC_DC_VOLTAGE, TX_DMM_VOLTAGE_HELP_PAGE},
    {TX_LOOP_RESISTANCE, TX_DMM_LOOP_HELP_PAGE},
    {TX_INSULATION_RESISTANCE, TX_DMM_INSULATION_HELP_PAGE},
    {TX_CAPACITANCE, TX_DMM_CAPACITANCE_HELP_PAGE},
};

int OpenHelpMenuA(int16_t) {
  return MenuRun(HelpMenuA, 0);
}
int OpenHelpMenuB(int16_t) {
  return MenuRun(HelpMenuB, 0);
}
int OpenHelpMenuC(int16_t) {
  return MenuRun(HelpMenuC, 0);
}

#define ITEM(x, y, text, handler)      \
  MenuItem {                           \
    x, y, text, nullptr, handler, 0, 0 \
  }
#define END_ITEMS \
  MenuItem {}

const MenuItem kHelpItems[] = {
    ITEM(90, 50, TX_CABLE_PARAMETER_TESTS, OpenHelpMenuA),
    ITEM(90, -1, TX_CABLE_FAULT_LOCATION, OpenHelpMenuB),
    ITEM(90, -1, TX_DMM_TESTS, OpenHelpMenuC),
    ITEM(90, -1, TX_UPGRADE, ShowHelpPage),
    END_ITEMS,
};
const MenuItem kHelpAItems[] = {
    ITEM(140, 50, TX_AC_DC_MEASUREMENT, ShowHelpPage),
    ITEM(140, 86, TX_HELP_LOOP_RESISTANCE, ShowHelpPage),
    ITEM(140, -1, TX_HELP_RESISTANCE_DIFFERENCE, ShowHelpPage),
    ITEM(140, -1, TX_HELP_INSULATION_RESISTANCE, ShowHelpPage),
    ITEM(140, 158, TX_HELP_2_WIRE, ShowHelpPage),
    ITEM(140, -1, TX_HELP_2_WIRE_GND, ShowHelpPage),
    ITEM(140, -1, TX_HELP_CAPACITIVE_BALANCE, ShowHelpPage),
    END_ITEMS,
};
const MenuItem kHelpBItems[] = {
    ITEM(110, 70, TX_HELP_MURRAY_METHOD, ShowHelpPage),
    ITEM(110, -1, TX_3_POINT_METHOD, ShowHelpPage),
    ITEM(110, -1, TX_HELP_KUPFMULLER_METHOD, ShowHelpPage),
    ITEM(110, -1, TX_INTERRUPTION, ShowHelpPage),
    END_ITEMS,
};
const MenuItem kHelpCItems[] = {
    ITEM(110, 60, TX_AC_DC_VOLTAGE, ShowHelpPage),
    ITEM(110, -1, TX_LOOP_RESISTANCE, ShowHelpPage),
    ITEM(110, -1, TX_INSULATION_RESISTANCE, ShowHelpPage),
    ITEM(110, -1, TX_CAPACITANCE, ShowHelpPage),
    END_ITEMS,
};

#undef ITEM
#undef END_ITEMS

}  // namespace

const MenuTable HelpMenu = {TX_HELP_MENU, 0, {}, kHelpItems};
const MenuTable HelpMenuA = {TX_CABLE_PARAMETER_TESTS, TX_CABLE_PARAMETER_LABELS, {}, kHelpAItems};
const MenuTable HelpMenuB = {TX_CABLE_FAULT_LOCATION, 0, {}, kHelpBItems};
const MenuTable HelpMenuC = {TX_DMM_TESTS, 0, {}, kHelpCItems};

int16_t HelpPageFor(int16_t itemText) {
  for (const HelpRow& row : kHelpRows)
    if (row.item == itemText) return row.page;
  return 0;
}

int ShowHelpPage(int16_t itemText) {
  ShowMessage(0, HelpPageFor(itemText));
  return 0;
}
