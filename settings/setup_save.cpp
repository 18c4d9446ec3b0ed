/*
 * SAVE SETUP asks for a setup name and stores the current settings as the last setup, after
 * deleting a stored setup of the same name if the user agrees. The user's settings stay parked
 * while stored setups are loaded for the name check.
 */
#include <cstdio>
#include <cstring>

#include "host/clocks.h"
#include "host/key_queue.h"
#include "settings/param_edit.h"
#include "settings/settings_store.h"
#include "settings/setups.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/message_box.h"
#include "ui/text.h"

int32_t SetupSave() {
  if (SetupCount() >= maxSetups) {
    ShowMessage(TX_SETUP_MEMORY_FULL, TX_SETUP_MEMORY_FULL_PAGE);
    return 0;
  }
  ClearScreen();
  SetCursor(160, 9);
  PutTextCentred(TX_SAVE_SETUP);
  ParamDrawName(ParamFind(PAR_SETUP_NAME), 10, 30);
  // The name editor reports a change exactly when it ends with ENTER.
  if ((ParamEdit(ParamFind(PAR_SETUP_NAME), 170, 30, KeyEnter) & ED_CHANGED) == 0) return 0;

  SettingsPark();
  char name[16];
  // Copied first, at most 15 characters, because each SetupLoad overwrites the SETUP NAME text.
  std::snprintf(name, sizeof name, "%s", ParamText(PAR_SETUP_NAME));
  int32_t count = SetupCount();
  for (int32_t i = 0; i < count; ++i) {
    SetupLoad(i, nullptr);
    if (std::strncmp(ParamText(PAR_SETUP_NAME), name, sizeof name) != 0) continue;
    if (AskConfirm(TX_SAVE_SETUP, TX_SETUP_EXISTS_REPLACE) == 0) {
      SettingsUnpark();
      return 0;
    }
    SetupDelete(i, false);
    break;
  }
  SettingsUnpark();
  ParamSet(PAR_SETUP_TIME, static_cast<int32_t>(GetSecondsCounter()));
  count = SetupCount();
  SetupWrite(count);
  SetSetupCount(count + 1);
  return 0;
}
