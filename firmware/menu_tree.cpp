#include "firmware/menu_tree.h"

#include "cables/cable_library.h"
#include "cables/cable_menus.h"
#include "measure/working_data.h"
#include "menus/about_screen.h"
#include "menus/help_pages.h"
#include "results/stored_list.h"
#include "results/usb_transfer.h"
#include "results/wlan_screen.h"
#include "screens/acdc_screen.h"
#include "screens/cable_tests.h"
#include "screens/dmm_screens.h"
#include "screens/fault_location.h"
#include "screens/insulation_screen.h"
#include "screens/interruption.h"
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
    case TX_SETTINGS:
      return GeneralSettingsScreen();
    case TX_STATUS_OPTIONS:
      return AboutScreen();
    case TX_STORED_RESULTS:
      return StoredResultsScreen(textId);
    default:
      return 0;
  }
}

constexpr MenuSoftKey kCalKey[4] = {
    {0, nullptr}, {0, nullptr}, {0, nullptr}, {TX_CAL, OpenCalibration}};
constexpr MenuSoftKey kNoKeys[4] = {};

#define ITEM(x, y, text, handler, help)   \
  MenuItem {                              \
    x, y, text, nullptr, handler, 0, help \
  }
#define END_ITEMS \
  MenuItem {}

const MenuItem kMainItems[] = {
    ITEM(90, 50, TX_CABLE_PARAMETER_TESTS, OpenCableParameterTests, 0),
    ITEM(90, -1, TX_CABLE_FAULT_LOCATION, OpenCableFaultLocation, 0),
    ITEM(90, -1, TX_DMM_TESTS, OpenDmmTests, 0),
    ITEM(90, 120, TX_HELP_MENU, OpenHelpMenu, 0),
    ITEM(90, -1, TX_USB_STICK, UsbStickScreen, 0),
    ITEM(90, -1, TX_WLAN, WlanScreen, 0),
    ITEM(90, -1, TX_STORED_RESULTS, StoredSettingsStatus, 0),
    ITEM(90, -1, TX_CABLE_LIBRARY, OpenCableLibrary, 0),
    ITEM(90, -1, TX_SETTINGS, StoredSettingsStatus, 0),
    ITEM(90, -1, TX_STATUS_OPTIONS, StoredSettingsStatus, 0),
    END_ITEMS,
};

const MenuItem kCableParameterItems[] = {
    ITEM(140, 50, TX_AC_DC_MEASUREMENT, AcDcMeasurementScreen, TX_VOLTAGE_HELP_PAGE),
    ITEM(140, 86, TX_LOOP_RESISTANCE, LoopResistanceTest, TX_LOOP_RESISTANCE_HELP_PAGE),
    ITEM(140, -1, TX_RESISTANCE_DIFFERENCE, ResistanceDifferenceTest, TX_RESISTANCE_DIFF_HELP_PAGE),
    ITEM(140, -1, TX_INSULATION_RESISTANCE, InsulationResistanceTest, TX_INSULATION_HELP_PAGE),
    ITEM(140, 158, TX_2_WIRE, TwoWireCapacitanceTest, TX_MUTUAL_CAPACITANCE_HELP_PAGE),
    ITEM(140, -1, TX_2_WIRE_GND, TwoWireGndCapacitanceTest, TX_CAPACITANCE_GND_HELP_PAGE),
    ITEM(140, -1, TX_CAPACITIVE_BALANCE, CapacitiveBalanceTest, TX_CAPACITIVE_BALANCE_HELP_PAGE),
    END_ITEMS,
};

const MenuItem kFaultLocationItems[] = {
    ITEM(110, 70, TX_MURRAY_METHOD, MurrayMethod, TX_MURRAY_HELP_PAGE),
    ITEM(110, -1, TX_3_POINT_METHOD, ThreePointMethod, TX_THREE_POINT_HELP_PAGE),
    ITEM(110, -1, TX_KUPFMULLER_METHOD, KupfmuellerMethod, TX_KUPFMULLER_HELP_PAGE),
    ITEM(110, -1, TX_INTERRUPTION, InterruptionMeasurement, TX_INTERRUPTION_HELP_PAGE),
    END_ITEMS,
};

const MenuItem kDmmItems[] = {
    ITEM(110, 60, TX_AC_DC_VOLTAGE, DmmVoltageScreen, TX_DMM_VOLTAGE_HELP_PAGE),
    ITEM(110, -1, TX_LOOP_RESISTANCE, DmmLoopResistanceScreen, TX_DMM_LOOP_HELP_PAGE),
    ITEM(110, -1, TX_INSULATION_RESISTANCE, DmmInsulationScreen, TX_DMM_INSULATION_HELP_PAGE),
    ITEM(110, -1, TX_CAPACITANCE, DmmCapacitanceScreen, TX_DMM_CAPACITANCE_HELP_PAGE),
    END_ITEMS,
};

const MenuItem kCalibrationItems[] = {ITEM(40, 72, TX_SELF_CALIBRATION, SelfCalibrationScreen, 0),
                                      END_ITEMS};

#undef ITEM
#undef END_ITEMS

}  // namespace

const MenuTable MainMenu = {
    TX_MAIN_MENU, 0, {kCalKey[0], kCalKey[1], kCalKey[2], kCalKey[3]}, kMainItems};
const MenuTable CableParameterTestsMenu = {TX_CABLE_PARAMETER_TESTS,
                                           TX_CABLE_PARAMETER_LABELS,
                                           {kCalKey[0], kCalKey[1], kCalKey[2], kCalKey[3]},
                                           kCableParameterItems};
const MenuTable CableFaultLocationMenu = {TX_CABLE_FAULT_LOCATION,
                                          0,
                                          {kCalKey[0], kCalKey[1], kCalKey[2], kCalKey[3]},
                                          kFaultLocationItems};
const MenuTable DmmTestsMenu = {
    TX_DMM_TESTS, 0, {kCalKey[0], kCalKey[1], kCalKey[2], kCalKey[3]}, kDmmItems};
const MenuTable CalibrationMenu = {TX_CALIBRATION, 0, {}, kCalibrationItems};

void MainMenuLoop() {
  // The cable library restores its state from the working data, as far as the block is valid.
  CableLibraryStartUp(LoadWorkingData());
  while (MenuRun(MainMenu, 0) == 0) {
  }
}
