/*
 * Defines the instrument's menu tables: the main menu, the test submenus, calibration, data
 * transfer and the cable library screens. Items are built with the ITEM and TRANSFER macros, which
 * fill MenuItem fields by position. The Open handlers run a submenu with MenuRun, and most test
 * items reach UnderConstruction, which shows a page and returns 0. MainMenuLoop runs the main menu
 * again for as long as a run returns 0.
 */
#include "menus/menu_tree.h"

#include "menus/about_screen.h"
#include "menus/help_pages.h"
#include "results/usb_transfer.h"
#include "results/wlan_screen.h"
#include "settings/param_list.h"
#include "ui/catalogue.h"
#include "ui/message_box.h"

namespace {

int OpenCableParameterTests(int16_t) {
  return MenuRun(CableParameterTestsMenu, 0);
}
int OpenCableFaultLocation(int16_t) {
  return MenuRun(CableFaultLocationMenu, 0);
}
int OpenDmmTests(int16_t) {
  return MenuRun(DmmTestsMenu, 0);
}
int OpenCalibration(int16_t) {
  return MenuRun(CalibrationMenu, 0);
}
int OpenHelpMenu(int16_t) {
  return MenuRun(HelpMenu, 0);
}
int OpenCableLibrary(int16_t) {
  return MenuRun(CableLibraryMenu, 0);
}

// STORED RESULTS, SETTINGS and STATUS & OPTIONS share one handler that tells them apart by the
// TextId it is given.
int StoredSettingsStatus(int16_t textId) {
  switch (textId) {
    case 1198:
      return GeneralSettingsScreen();
    case 1221:
      return AboutScreen();
    default:
      return UnderConstruction(textId);
  }
}

// Only F4 has a label and handler; soft keys with label 0 are neither drawn nor run, so F1–F3 do
// nothing in these menus.
constexpr MenuSoftKey kCalKey[4] = {
    {0, nullptr}, {0, nullptr}, {0, nullptr}, {711, OpenCalibration}};
constexpr MenuSoftKey kNoKeys[4] = {};

// Field order is x, y, text, onFocus (none), onEnter, helpTitle 0 and helpText; shown stays unset,
// so every ITEM item is always shown.
#define ITEM(x, y, text, handler, help)   \
  MenuItem {                              \
    x, y, text, nullptr, handler, 0, help \
  }
#define END_ITEMS \
  MenuItem {}

// Two groups of items, with their tops fixed at 50 and 120.
const MenuItem kMainItems[] = {
    ITEM(90, 50, 989, OpenCableParameterTests, 0),
    ITEM(90, -1, 990, OpenCableFaultLocation, 0),
    ITEM(90, -1, 1190, OpenDmmTests, 0),
    ITEM(90, 120, 1197, OpenHelpMenu, 0),
    ITEM(90, -1, TX_USB_STICK, UsbStickScreen, 0),
    ITEM(90, -1, TX_WLAN, WlanScreen, 0),
    ITEM(90, -1, 1216, StoredSettingsStatus, 0),
    ITEM(90, -1, 1215, OpenCableLibrary, 0),
    ITEM(90, -1, 1198, StoredSettingsStatus, 0),
    ITEM(90, -1, 1221, StoredSettingsStatus, 0),
    END_ITEMS,
};

// The last ITEM argument is the help text, shown with no title when the help key is pressed on the
// item.
const MenuItem kCableParameterItems[] = {
    ITEM(140, 50, 615, UnderConstruction, 1022),  ITEM(140, 86, 617, UnderConstruction, 1298),
    ITEM(140, -1, 619, UnderConstruction, 1299),  ITEM(140, -1, 621, UnderConstruction, 1300),
    ITEM(140, 158, 632, UnderConstruction, 1018), ITEM(140, -1, 634, UnderConstruction, 1301),
    ITEM(140, -1, 638, UnderConstruction, 1020),  END_ITEMS,
};

const MenuItem kFaultLocationItems[] = {
    ITEM(110, 70, 641, UnderConstruction, 1302),
    ITEM(110, -1, 791, UnderConstruction, 1304),
    ITEM(110, -1, 645, UnderConstruction, 1303),
    ITEM(110, -1, 1010, UnderConstruction, 1021),
    END_ITEMS,
};

const MenuItem kDmmItems[] = {
    ITEM(110, 60, 616, UnderConstruction, 993),
    ITEM(110, -1, 617, UnderConstruction, 994),
    ITEM(110, -1, 621, UnderConstruction, 995),
    ITEM(110, -1, 1069, UnderConstruction, 1194),
    END_ITEMS,
};

const MenuItem kCalibrationItems[] = {ITEM(40, 72, 657, UnderConstruction, 0), END_ITEMS};

// Every transfer item has the same focus callback: the report keys belong to the first only.
#define TRANSFER(y, text)                                   \
  MenuItem {                                                \
    100, y, text, DataTransferFocus, DataTransferItem, 0, 0 \
  }
// With an 11 px font, −4 puts the second item 4 × 11 + 1 = 45 px below the first, at 115, and the
// third 12 px lower.
const MenuItem kDataTransferItems[] = {
    TRANSFER(70, TX_RESULTS_TO_USB_STICK),
    TRANSFER(-4, TX_SETUPS_TO_USB_STICK),
    TRANSFER(-1, TX_SETUPS_FROM_USB_STICK),
    END_ITEMS,
};
#undef TRANSFER

const MenuItem kCableLibraryItems[] = {
    ITEM(60, 60, 1180, UnderConstruction, 0),
    ITEM(60, 110, 1072, UnderConstruction, 0),
    ITEM(60, -1, 1073, UnderConstruction, 0),
    ITEM(60, -1, 1175, UnderConstruction, 0),
    END_ITEMS,
};

// The −2 leaves one empty line between the two lower items.
const MenuItem kCableLibraryMeasuredItems[] = {
    ITEM(60, 50, 1179, UnderConstruction, 0), ITEM(60, 100, 1180, UnderConstruction, 0),
    ITEM(60, -2, 1072, UnderConstruction, 0), ITEM(60, -1, 1073, UnderConstruction, 0),
    ITEM(60, -1, 1175, UnderConstruction, 0), END_ITEMS,
};

const MenuItem kCableLibraryPickItems[] = {
    ITEM(60, 60, 1180, UnderConstruction, 0),
    ITEM(60, 110, 1072, UnderConstruction, 0),
    ITEM(60, -1, 1073, UnderConstruction, 0),
    END_ITEMS,
};

#undef ITEM
#undef END_ITEMS

}  // namespace

// The soft keys are copied one element at a time because a member array cannot be initialised from
// another array.
const MenuTable MainMenu = {232, 0, {kCalKey[0], kCalKey[1], kCalKey[2], kCalKey[3]}, kMainItems};
const MenuTable CableParameterTestsMenu = {
    989, 991, {kCalKey[0], kCalKey[1], kCalKey[2], kCalKey[3]}, kCableParameterItems};
const MenuTable CableFaultLocationMenu = {
    990, 0, {kCalKey[0], kCalKey[1], kCalKey[2], kCalKey[3]}, kFaultLocationItems};
const MenuTable DmmTestsMenu = {
    1190, 0, {kCalKey[0], kCalKey[1], kCalKey[2], kCalKey[3]}, kDmmItems};
// The calibration menu has no soft keys, so F4 does not open it again from inside itself.
const MenuTable CalibrationMenu = {656, 0, {}, kCalibrationItems};
// F1 is empty and F2–F4 each run ToggleReportSwitch, which is given the label's TextId.
const MenuTable DataTransferMenu = {TX_DATA_TRANSFER,
                                    TX_DATA_TRANSFER_PAGE,
                                    {{0, nullptr},
                                     {TX_PDF, ToggleReportSwitch},
                                     {TX_HTML, ToggleReportSwitch},
                                     {TX_CSV, ToggleReportSwitch}},
                                    kDataTransferItems};
const MenuTable CableLibraryMenu = {1215, 0, {}, kCableLibraryItems};
const MenuTable CableLibraryMeasuredMenu = {1215, 0, {}, kCableLibraryMeasuredItems};
const MenuTable CableLibraryPickMenu = {1215, 0, {}, kCableLibraryPickItems};

// Returns 0, so the calling menu stays open and is redrawn.
int UnderConstruction(int16_t textId) {
  ShowMessage(textId, TX_UNDER_CONSTRUCTION_PAGE);
  return 0;
}

// At depth 0 the run ignores ESC and handler results and ends only on the power key with 1, which
// also ends this loop.
void MainMenuLoop() {
  // The measurement working data is loaded here once its store exists.
  while (MenuRun(MainMenu, 0) == 0) {
  }
}
