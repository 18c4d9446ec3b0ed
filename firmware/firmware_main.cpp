#include "firmware/firmware_main.h"

#include "firmware/menu_tree.h"
#include "host/clocks.h"
#include "host/key_queue.h"
#include "host/nv_words.h"
#include "measure/working_data.h"
#include "menus/about_screen.h"
#include "results/result_memory.h"
#include "settings/settings_store.h"
#include "settings/setups.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// The settings of the last power-off, or the initial ones on a first start (the store holds
// another build's stamp, or nothing); then the language of the PC, once per program run.
void LoadSettings() {
  bool firstStart = ParamTableRebuild(0) != 0;
  SetupsOpen();
  if (firstStart) {
    SetupsErase(false);
    ResultsErase(0);
    static const int16_t zeros[kNvLowWords] = {};
    NvWriteWords(0, zeros, kNvLowWords);
  }
  SettingsUnpark();
  SettingsSave();
  LanguageFromLocale();
}

}  // namespace

// One power-on of the instrument: start-up, the main menu until the power key, then the
// write-back of what must survive the power-off.
void FirmwareMain() {
  // The display: default font, cursor home, black on white, a cleared screen, digits off.
  SelectFont(kDefaultFont);
  SetCursor(0, 0);
  SetNormalColours();
  ClearScreen();
  SetNumericMode(0);
  SetKeyPollHook(PollKeys);  // key waits keep the status line current

  // Texts come out in English until the parameter table is loaded.
  SetLanguageRef(nullptr);

  // The maker's splash and the product name.
  DrawImage(1, 0, 0);
  DrawImage(2, 0, 174);

  IdentitySetup();
  LoadSettings();

  SleepMs(500);

  ClearScreen();
  SetCursor(160, 80);
  PutTextRight(TX_SELFTEST);
  SetCursor(170, 80);
  PutText(TX_PASSED);
  ResultsCheck();

  ClearScreen();
  SetStatusLineMode(1);

  MainMenuLoop();

  // Power-off: the user's settings and the measurement working data go back to the store.
  SettingsSave();
  SaveWorkingData();
}
