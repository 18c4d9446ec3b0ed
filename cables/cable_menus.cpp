#include "cables/cable_menus.h"

#include "cables/applied_cable.h"
#include "cables/cable_library.h"
#include "cables/multi_section.h"
#include "cables/standard_cables.h"
#include "cables/user_cables.h"
#include "measure/meas_driver.h"
#include "settings/param_table.h"
#include "ui/catalogue.h"

namespace {

// The multi-section editor from a menu: the cable goes back to the applied one when the editor
// leaves the table without sections.
void RunMultiSectionEditor() {
  MultiSectionEditor();
  if (cableLibrary.sections[0].length <= 0) cableLibrary.cableSource = 0;
}

// APPLIED CABLE (and MEASURED CABLE): the multi-section cable when it is the one applied.
int AppliedCable(int16_t) {
  if (cableLibrary.cableSource == 1) {
    RunMultiSectionEditor();
    return 0;
  }
  return AppliedCableScreen();
}

// A picker from the main menu or a result: ESC in the picker brings back the cable applied before;
// a cable shown on the CABLE DATA screen is the applied one from then on, and that screen's APPLY
// or change ends the menu with it.
int PickWithBackup(int32_t (*pick)()) {
  SaveCableBackup(cableLibrary.backupB);
  for (;;) {
    if (pick() == 0) {
      RestoreCableBackup(cableLibrary.backupB);
      return 0;
    }
    cableLibrary.cableSource = 0;
    const int32_t result = AppliedCableScreen();
    if (result != 0) return result;
  }
}

int StandardCables(int16_t) {
  return PickWithBackup(StandardCablePick);
}
int UserCables(int16_t) {
  return PickWithBackup(UserCablePick);
}
int MultiSection(int16_t) {
  RunMultiSectionEditor();
  return 0;
}

// From a fault-location result: a cable applied here replaces the multi-section cable.
int ResultAppliedCable(int16_t) {
  const int32_t result = AppliedCableScreen();
  if (result != 0) cableLibrary.cableSource = 0;
  return result;
}

// Picking a section's cable: a cable taken ends the menu, so the section takes it.
int PickStandardCable(int16_t) {
  if (StandardCablePick() == 0) return 0;
  return AppliedCableScreen();
}
int PickUserCable(int16_t) {
  return UserCablePick();
}

// Every item shows what the measurements use below APPLIED CABLE; the result's menu shows it
// beside MEASURED CABLE and the applied cable below APPLIED CABLE.
void SummaryBelowApplied(int16_t) {
  CableSummary(cableLibrary.cableSource, 73);
}
void SummaryOfResult(int16_t) {
  CableSummary(cableLibrary.cableSource, 63);
  CableSummary(0, 112);
}

const MenuItem kMainItems[] = {
    {.x = 60,
     .y = 60,
     .text = TX_APPLIED_CABLE,
     .onFocus = SummaryBelowApplied,
     .onEnter = AppliedCable},
    {.x = 60,
     .y = 110,
     .text = TX_STANDARD_CABLES,
     .onFocus = SummaryBelowApplied,
     .onEnter = StandardCables},
    {.x = 60,
     .y = -1,
     .text = TX_USER_DEFINED_CABLES,
     .onFocus = SummaryBelowApplied,
     .onEnter = UserCables},
    {.x = 60,
     .y = -1,
     .text = TX_MULTI_SECTION_CABLE,
     .onFocus = SummaryBelowApplied,
     .onEnter = MultiSection},
    {},
};

const MenuItem kMeasuredItems[] = {
    {.x = 60,
     .y = 50,
     .text = TX_MEASURED_CABLE,
     .onFocus = SummaryOfResult,
     .onEnter = AppliedCable},
    {.x = 60,
     .y = 100,
     .text = TX_APPLIED_CABLE,
     .onFocus = SummaryOfResult,
     .onEnter = ResultAppliedCable},
    {.x = 60,
     .y = -2,
     .text = TX_STANDARD_CABLES,
     .onFocus = SummaryOfResult,
     .onEnter = StandardCables},
    {.x = 60,
     .y = -1,
     .text = TX_USER_DEFINED_CABLES,
     .onFocus = SummaryOfResult,
     .onEnter = UserCables},
    {.x = 60,
     .y = -1,
     .text = TX_MULTI_SECTION_CABLE,
     .onFocus = SummaryOfResult,
     .onEnter = MultiSection},
    {},
};

const MenuItem kPickItems[] = {
    {.x = 60,
     .y = 60,
     .text = TX_APPLIED_CABLE,
     .onFocus = SummaryBelowApplied,
     .onEnter = AppliedCable},
    {.x = 60,
     .y = 110,
     .text = TX_STANDARD_CABLES,
     .onFocus = SummaryBelowApplied,
     .onEnter = PickStandardCable},
    {.x = 60,
     .y = -1,
     .text = TX_USER_DEFINED_CABLES,
     .onFocus = SummaryBelowApplied,
     .onEnter = PickUserCable},
    {},
};

// The bridge methods measure the cable themselves.
bool MeasuresCable(int32_t measMode) {
  return measMode == MM_MURRAY || measMode == MM_KUEPFMUELLER || measMode == MM_THREE_POINT;
}

}  // namespace

const MenuTable CableLibraryMenu = {TX_CABLE_LIBRARY, 0, {}, kMainItems};
const MenuTable CableLibraryMeasuredMenu = {TX_CABLE_LIBRARY, 0, {}, kMeasuredItems};
const MenuTable CableLibraryPickMenu = {TX_CABLE_LIBRARY, 0, {}, kPickItems};

int32_t CableLibraryFromResult(int32_t measMode) {
  return MenuRun(MeasuresCable(measMode) ? CableLibraryMeasuredMenu : CableLibraryPickMenu, 0);
}

int32_t CableEditAction(int32_t) {
  return CableEdit();
}
int32_t UserCableAction(int32_t) {
  return UserCablePick() != 0 ? ED_CHANGED : 0;
}
int32_t StandardCableAction(int32_t) {
  return StandardCablePick() != 0 ? ED_CHANGED : 0;
}
