/*
 * Calls each subsystem's reset in turn, then reinstalls the measurement modes and the function
 * links between subsystems that cannot include one another, bringing the whole instrument back to
 * its program-start values. The links are assigned after all the resets have run.
 */
#include "firmware/reset_all.h"

#include "cables/cable_library.h"
#include "cables/cable_menus.h"
#include "cables/user_cables.h"
#include "host/host_state.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/working_data.h"
#include "menus/about_screen.h"
#include "menus/menu_engine.h"
#include "modes/modes.h"
#include "results/result_memory.h"
#include "results/stored_list.h"
#include "results/usb_transfer.h"
#include "results/wlan_screen.h"
#include "screens/live_scale.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "settings/setups.h"
#include "ui/catalogue.h"
#include "ui/clock.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/soft_keys.h"

// Keeps no state of its own, so it can be called any number of times; the fuzz entries call it
// before each input so every input meets the same fresh instrument.
void ResetAllState() {
  ResetHostState();
  ResetDrawState();
  ResetClockFieldsState();
  ResetTextState();
  ResetLanguageState();
  ResetStatusLineState();
  ResetMenuState();
  ResetIdentityState();
  ResetParamState();
  ResetSettingsStoreState();
  ResetUsbTransferState();
  ResetWlanState();
  ResetWlanSettings();
  ResetSetupsState();
  ResetDriverState();
  ResetMeasResultState();
  ResetRunnerState();
  ResetWorkingDataState();
  ResetLiveScaleState();
  ResetResultMemoryState();
  ResetCableLibraryState();
  // The modes' descriptors reach every layer: the generic test cycle, result screen, save and
  // recall read them.
  ResetMeasModes(InstrumentModes());
  // The links between subsystems that must not include one another.
  cableActionLinks = {CableEditAction, UserCableAction, StandardCableAction};
  // Assigning whole aggregates replaces whatever links an earlier run in the same process left
  // behind.
  userCableLinks = {UserCableList};
}
