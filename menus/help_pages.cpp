#include "menus/help_pages.h"

#include "menus/menu_tree.h"
#include "ui/message_box.h"

namespace {

struct HelpRow {
  int16_t item;
  int16_t page;
};
constexpr HelpRow kHelpRows[] = {
    {234, 1139},  {615, 1022},  {1001, 1298}, {1003, 1299}, {1004, 1300}, {1007, 1018},
    {1008, 1301}, {1009, 1020}, {1005, 1302}, {791, 1304},  {1006, 1303}, {1010, 1021},
    {616, 993},   {617, 994},   {621, 995},   {1069, 1194},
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
    ITEM(90, 50, 989, OpenHelpMenuA),
    ITEM(90, -1, 990, OpenHelpMenuB),
    ITEM(90, -1, 1190, OpenHelpMenuC),
    ITEM(90, -1, 234, ShowHelpPage),
    END_ITEMS,
};
const MenuItem kHelpAItems[] = {
    ITEM(140, 50, 615, ShowHelpPage),   ITEM(140, 86, 1001, ShowHelpPage),
    ITEM(140, -1, 1003, ShowHelpPage),  ITEM(140, -1, 1004, ShowHelpPage),
    ITEM(140, 158, 1007, ShowHelpPage), ITEM(140, -1, 1008, ShowHelpPage),
    ITEM(140, -1, 1009, ShowHelpPage),  END_ITEMS,
};
const MenuItem kHelpBItems[] = {
    ITEM(110, 70, 1005, ShowHelpPage),
    ITEM(110, -1, 791, ShowHelpPage),
    ITEM(110, -1, 1006, ShowHelpPage),
    ITEM(110, -1, 1010, ShowHelpPage),
    END_ITEMS,
};
const MenuItem kHelpCItems[] = {
    ITEM(110, 60, 616, ShowHelpPage),
    ITEM(110, -1, 617, ShowHelpPage),
    ITEM(110, -1, 621, ShowHelpPage),
    ITEM(110, -1, 1069, ShowHelpPage),
    END_ITEMS,
};

#undef ITEM
#undef END_ITEMS

}  // namespace

const MenuTable HelpMenu = {1197, 0, {}, kHelpItems};
const MenuTable HelpMenuA = {989, 991, {}, kHelpAItems};
const MenuTable HelpMenuB = {990, 0, {}, kHelpBItems};
const MenuTable HelpMenuC = {1190, 0, {}, kHelpCItems};

int16_t HelpPageFor(int16_t itemText) {
  for (const HelpRow& row : kHelpRows)
    if (row.item == itemText) return row.page;
  return 0;
}

int ShowHelpPage(int16_t itemText) {
  ShowMessage(0, HelpPageFor(itemText));
  return 0;
}
