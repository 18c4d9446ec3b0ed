#include "firmware/reset_all.h"

#include "host/host_state.h"
#include "menus/about_screen.h"
#include "menus/menu_engine.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "settings/setups.h"
#include "ui/catalogue.h"
#include "ui/clock.h"
#include "ui/draw_state.h"
#include "ui/editors.h"
#include "ui/font.h"
#include "ui/soft_keys.h"

void ResetAllState() {
  ResetHostState();
  drawState = {0, 15};
  ResetClockFieldsState();
  ResetTextState();
  ResetLanguageState();
  ResetStatusLineState();
  ResetMenuState();
  ResetIdentityState();
  ResetEditorState();
  ResetParamState();
  ResetSettingsStoreState();
  ResetSetupsState();
}
