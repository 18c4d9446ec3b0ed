// The DATA TRANSFER menu behind USB STICK: the transfer directions between the instrument and a
// USB stick, and the report formats (PDF, HTML, CSV) written with test results. The switches live
// in words 0-3 of the store. The transfers are performed where the program offers a stick
// (Platform::Usb, results/usb_files.h); elsewhere the items only stand for them.
#pragma once
#include <cstdint>

#include "menus/menu_engine.h"

// From word kNvUsbOptions: a reserved switch kept at 0, then PDF, HTML and CSV, one word each
// (0 no, 1 yes).
constexpr int kReportSwitchCount = 4;

struct UsbTransferRecord {
  int16_t reportSwitches[kReportSwitchCount];  // the working copy of words 0-3
  // The report keys (PDF, HTML, CSV) are shown while the test-result transfer is the current
  // item of DATA TRANSFER, and never outside it.
  bool reportOptionsShown;
};
extern UsbTransferRecord usbTransfer;

// Handler of USB STICK in the main menu: runs DATA TRANSFER from its first item.
int UsbStickScreen(int16_t textId);
// The DATA TRANSFER menu: the three transfer items and the report keys.
extern const MenuTable DataTransferMenu;
// Focus callback of every DATA TRANSFER item: the report soft keys and their YES/NO row belong
// to the test-result transfer only.
void DataTransferFocus(int16_t textId);
// ENTER on a transfer item: the transfer, when the program offers a stick; the menu stays.
int DataTransferItem(int16_t textId);
// Soft keys PDF, HTML and CSV: toggle that report switch and write the four words.
int ToggleReportSwitch(int16_t textId);
// Whether the report keys are shown now (usbTransfer.reportOptionsShown).
bool ReportOptionsShown();

void ResetUsbTransferState();
