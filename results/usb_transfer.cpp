#include "results/usb_transfer.h"

#include "host/lcd.h"
#include "host/nv_words.h"
#include "host/platform.h"
#include "host/usb_stick.h"
#include "menus/menu_engine.h"
#include "results/usb_files.h"
#include "settings/settings_store.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/page.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

UsbTransferRecord usbTransfer;

namespace {

// The report soft keys: which switch each one toggles and where its YES/NO stands in the row
// above the soft-key bar (centred under the key).
struct ReportKey {
  int softKey;  // 1-4
  int16_t label;
  int switchIndex;
  int32_t centreX;
};
constexpr ReportKey kReportKeys[] = {
    {2, TX_PDF, 1, 119},
    {3, TX_HTML, 2, 198},
    {4, TX_CSV, 3, 278},
};
constexpr int32_t kReportRowY = 214;
constexpr int32_t kReportRowHeight = 11;
constexpr int32_t kReportCellWidth = 77;  // a soft key's width: the cells never overlap

void WriteReportSwitches() {
  NvWriteWords(kNvUsbOptions, usbTransfer.reportSwitches, kReportSwitchCount);
}

void DrawReportOptions() {
  // The other items clear the whole row, its "REPORTS:" label with it; the menu's background
  // page puts the label back (drawing it again over itself changes nothing).
  RenderPage(TX_DATA_TRANSFER_LABELS);
  for (const ReportKey& key : kReportKeys) {
    SetSoftKeyText(key.softKey, key.label);
    FillBox(key.centreX - kReportCellWidth / 2, kReportRowY, kReportCellWidth, kReportRowHeight,
            drawState.background);
    SetCursor(key.centreX, kReportRowY);
    PutTextCentred(usbTransfer.reportSwitches[key.switchIndex] != 0 ? TX_YES : TX_NO);
  }
}

void ClearReportOptions() {
  for (const ReportKey& key : kReportKeys) DrawSoftKeyBox(key.softKey);  // empty boxes
  FillBox(0, kReportRowY, kLcdWidth, kReportRowHeight, drawState.background);
}

// Every transfer item has the same focus callback: the report keys belong to the first only.
const MenuItem kDataTransferItems[] = {
    {.x = 100,
     .y = 70,
     .text = TX_RESULTS_TO_USB,
     .onFocus = DataTransferFocus,
     .onEnter = DataTransferItem},
    {.x = 100,
     .y = -4,
     .text = TX_SETUPS_TO_USB,
     .onFocus = DataTransferFocus,
     .onEnter = DataTransferItem},
    {.x = 100,
     .y = -1,
     .text = TX_SETUPS_FROM_USB,
     .onFocus = DataTransferFocus,
     .onEnter = DataTransferItem},
    {},
};

}  // namespace

const MenuTable DataTransferMenu = {
    TX_DATA_TRANSFER,
    TX_DATA_TRANSFER_LABELS,
    {{.label = 0, .handler = nullptr},
     {.label = TX_PDF, .handler = ToggleReportSwitch, .shown = ReportOptionsShown},
     {.label = TX_HTML, .handler = ToggleReportSwitch, .shown = ReportOptionsShown},
     {.label = TX_CSV, .handler = ToggleReportSwitch, .shown = ReportOptionsShown}},
    kDataTransferItems};

int UsbStickScreen(int16_t) {
  usbTransfer.reportOptionsShown = true;
  NvReadWords(usbTransfer.reportSwitches, kNvUsbOptions, kReportSwitchCount);
  usbTransfer.reportSwitches[0] = 0;
  int result = MenuRun(DataTransferMenu, 0);
  // The report keys belong to this menu only; no other screen may find them switched on.
  usbTransfer.reportOptionsShown = false;
  return result;
}

void DataTransferFocus(int16_t textId) {
  usbTransfer.reportOptionsShown = textId == TX_RESULTS_TO_USB;
  if (usbTransfer.reportOptionsShown)
    DrawReportOptions();
  else
    ClearReportOptions();
}

int DataTransferItem(int16_t textId) {
  UsbStick* stick = HasPlatform() ? CurrentPlatform().Usb() : nullptr;
  if (stick == nullptr) return 0;  // this program has no stick: the items stand for one
  switch (textId) {
    case TX_RESULTS_TO_USB:
      PutResultReports(*stick, usbTransfer.reportSwitches);
      break;
    case TX_SETUPS_TO_USB:
      PutSetupFiles(*stick);
      break;
    case TX_SETUPS_FROM_USB:
      GetSetupFiles(*stick);
      break;
    default:
      break;
  }
  return 0;
}

int ToggleReportSwitch(int16_t textId) {
  for (const ReportKey& key : kReportKeys) {
    if (key.label != textId) continue;
    int16_t& value = usbTransfer.reportSwitches[key.switchIndex];
    value = value != 0 ? 0 : 1;
    WriteReportSwitches();
  }
  return 0;
}

bool ReportOptionsShown() {
  return usbTransfer.reportOptionsShown;
}

void ResetUsbTransferState() {
  usbTransfer = {};
}
