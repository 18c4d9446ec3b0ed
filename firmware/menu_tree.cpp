/*
 * Builds the menu tree of the instrument as constant tables and runs its top level. Each MenuItem
 * binds a text to a handler that takes an int16_t. The submenu handlers only run another MenuTable
 * through MenuRun and pass its result back, so the tree is walked by nesting MenuRun calls.
 * MainMenuLoop starts the cable library from the working data before any menu runs, then repeats
 * the main menu.
 */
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

// The argument is ignored; the submenu's MenuRun result goes back unchanged to the engine that
// called the handler.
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
  // Any other text id returns 0 without opening a screen.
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

// Only the fourth soft key is set: CAL, which opens the calibration menu. The main menu and the
// three test menus copy this array key by key.
constexpr MenuSoftKey kCalKey[4] = {
    {0, nullptr}, {0, nullptr}, {0, nullptr}, {TX_CAL, OpenCalibration}};
constexpr MenuSoftKey kNoKeys[4] = {};

// The list ends with a value-initialised item, as every item list here does, because MenuTable is
// given no count. Unlike the submenu items, the main items set no help page.
const MenuItem kMainItems[] = {
    {.x = 90, .y = 50, .text = TX_CABLE_PARAMETER_TESTS, .onEnter = OpenCableParameterTests},
    {.x = 90, .y = -1, .text = TX_CABLE_FAULT_LOCATION, .onEnter = OpenCableFaultLocation},
    {.x = 90, .y = -1, .text = TX_DMM_TESTS, .onEnter = OpenDmmTests},
    {.x = 90, .y = 120, .text = TX_HELP_MENU, .onEnter = OpenHelpMenu},
    {.x = 90, .y = -1, .text = TX_USB_STICK, .onEnter = UsbStickScreen},
    {.x = 90, .y = -1, .text = TX_WLAN, .onEnter = WlanScreen},
    {.x = 90, .y = -1, .text = TX_STORED_RESULTS, .onEnter = StoredSettingsStatus},
    {.x = 90, .y = -1, .text = TX_CABLE_LIBRARY, .onEnter = OpenCableLibrary},
    {.x = 90, .y = -1, .text = TX_SETTINGS, .onEnter = StoredSettingsStatus},
    {.x = 90, .y = -1, .text = TX_STATUS_OPTIONS, .onEnter = StoredSettingsStatus},
    {},
};

// The text ids for loop and insulation resistance appear in the DMM list too, but with other
// handlers, so the handler, not the text, decides which screen opens.
const MenuItem kCableParameterItems[] = {
    {.x = 140,
     .y = 50,
     .text = TX_AC_DC_MEASUREMENT,
     .onEnter = AcDcMeasurementScreen,
     .helpText = TX_VOLTAGE_HELP_PAGE},
    {.x = 140,
     .y = 86,
     .text = TX_LOOP_RESISTANCE,
     .onEnter = LoopResistanceTest,
     .helpText = TX_LOOP_RESISTANCE_HELP_PAGE},
    {.x = 140,
     .y = -1,
     .text = TX_RESISTANCE_DIFFERENCE,
     .onEnter = ResistanceDifferenceTest,
     .helpText = TX_RESISTANCE_DIFF_HELP_PAGE},
    {.x = 140,
     .y = -1,
     .text = TX_INSULATION_RESISTANCE,
     .onEnter = InsulationResistanceTest,
     .helpText = TX_INSULATION_HELP_PAGE},
    {.x = 140,
     .y = 158,
     .text = TX_2_WIRE,
     .onEnter = TwoWireCapacitanceTest,
     .helpText = TX_MUTUAL_CAPACITANCE_HELP_PAGE},
    {.x = 140,
     .y = -1,
     .text = TX_2_WIRE_GND,
     .onEnter = TwoWireGndCapacitanceTest,
     .helpText = TX_CAPACITANCE_GND_HELP_PAGE},
    {.x = 140,
     .y = -1,
     .text = TX_CAPACITIVE_BALANCE,
     .onEnter = CapacitiveBalanceTest,
     .helpText = TX_CAPACITIVE_BALANCE_HELP_PAGE},
    {},
};

const MenuItem kFaultLocationItems[] = {
    {.x = 110,
     .y = 70,
     .text = TX_MURRAY_METHOD,
     .onEnter = MurrayMethod,
     .helpText = TX_MURRAY_HELP_PAGE},
    {.x = 110,
     .y = -1,
     .text = TX_3_POINT_METHOD,
     .onEnter = ThreePointMethod,
     .helpText = TX_THREE_POINT_HELP_PAGE},
    {.x = 110,
     .y = -1,
     .text = TX_KUEPFMUELLER_METHOD,
     .onEnter = KuepfmuellerMethod,
     .helpText = TX_KUEPFMUELLER_HELP_PAGE},
    {.x = 110,
     .y = -1,
     .text = TX_INTERRUPTION,
     .onEnter = InterruptionMeasurement,
     .helpText = TX_INTERRUPTION_HELP_PAGE},
    {},
};

const MenuItem kDmmItems[] = {
    {.x = 110,
     .y = 60,
     .text = TX_AC_DC_VOLTAGE,
     .onEnter = DmmVoltageScreen,
     .helpText = TX_DMM_VOLTAGE_HELP_PAGE},
    {.x = 110,
     .y = -1,
     .text = TX_LOOP_RESISTANCE,
     .onEnter = DmmLoopResistanceScreen,
     .helpText = TX_DMM_LOOP_HELP_PAGE},
    {.x = 110,
     .y = -1,
     .text = TX_INSULATION_RESISTANCE,
     .onEnter = DmmInsulationScreen,
     .helpText = TX_DMM_INSULATION_HELP_PAGE},
    {.x = 110,
     .y = -1,
     .text = TX_CAPACITANCE,
     .onEnter = DmmCapacitanceScreen,
     .helpText = TX_DMM_CAPACITANCE_HELP_PAGE},
    {},
};

// The calibration menu holds a single item. CalibrationMenu gives it no soft keys, so the CAL key
// is not offered again inside it.
const MenuItem kCalibrationItems[] = {
    {.x = 40, .y = 72, .text = TX_SELF_CALIBRATION, .onEnter = SelfCalibrationScreen}, {}};

}  // namespace

const MenuTable MainMenu = {
    TX_MAIN_MENU, 0, {kCalKey[0], kCalKey[1], kCalKey[2], kCalKey[3]}, kMainItems};
// Only this menu passes a second value, TX_CABLE_PARAMETER_LABELS; the others pass 0.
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

// FirmwareMain calls this once per power-on. CableLibraryStartUp runs before the first menu, so
// the multi-section table and the rest of the library state come from the working data just
// loaded, and screens reached from the menus read cableLibrary as set here.
void MainMenuLoop() {
  // The cable library restores its state from the working data, as far as the block is valid.
  CableLibraryStartUp(LoadWorkingData());
  // The main menu runs again each time it returns 0. Any other result ends the loop, and
  // FirmwareMain then saves the settings and the working data.
  while (MenuRun(MainMenu, 0) == 0) {
  }
}
