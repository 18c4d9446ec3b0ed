#include "firmware/firmware_main.h"

#include "host/clocks.h"
#include "host/key_queue.h"
#include "host/nv_words.h"
#include "menus/menu_tree.h"
#include "settings/settings_store.h"
#include "settings/setups.h"
#include "ui/catalogue.h"
#include "ui/draw_state.h"
#include "ui/pixel.h"

namespace {

// The settings of the last power-off, or the initial ones on a first start (the store holds
// another build's stamp, or nothing).
void LoadSettings() {
  bool firstStart = ParamTableRebuild(0) != 0;
  SetupsOpen();
  if (firstStart) {
    SetupsErase(false);
    // The result memory is erased here too once it exists.
    static const int16_t zeros[kNvLowWords] = {};
    NvWriteWords(0, zeros, kNvLowWords);
  }
  SettingsUnpark();
  SettingsSave();
  LanguageFromLocale();
}

}  // namespace

// One power-on of the instrument: start-up, then the main loop until the power key.
void FirmwareMain() {
  // Display initialisation: normal colours, a cleared screen, digits off.
  drawState = {0, 15};
  FillRect(0, 0, 320, 240, drawState.background);
  SetNumericMode(0);
  // Texts are English until the parameter table is loaded.
  SetLanguageRef(nullptr);
  LoadSettings();
  SleepMs(500);
  MainMenuLoop();
  // Power-off: the settings go back to the store.
  SettingsSave();
}
