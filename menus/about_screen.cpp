/*
 * Fills the identity record with fixed texts at power-on and shows them on the ABOUT screen as
 * label and value rows. StatusLine builds each row from kRows, which pairs a label TextId with a
 * member pointer to the field, and joins the two with a tab. DrawAbout asks for rows until it gets
 * an empty one and splits each row at the tab into two columns.
 */
#include "menus/about_screen.h"

#include <cstdio>
#include <cstring>

#include "host/key_queue.h"
#include "host/nv_words.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/soft_keys.h"
#include "ui/text.h"

IdentityRecord identity;

namespace {
// Each value field is a char[16]; member pointers to arrays keep the table plain.
struct IdentityField {
  int16_t label;
  // Points to a char[16] member of the record and is read as identity.*value.
  char (IdentityRecord::*value)[16];
};
constexpr IdentityField kRows[] = {
    {TX_DEVICE_TYPE, &IdentityRecord::deviceType},
    {TX_ABOUT_SERIAL_NUMBER, &IdentityRecord::serialNumber},
    {TX_INTERNAL_ID, &IdentityRecord::internalId},
    {TX_CPU_CARD_NUMBER, &IdentityRecord::cpuCardNumber},
    {TX_CALIBRATION_DATE, &IdentityRecord::calibrationDate},
    {TX_BOOT_VERSION, &IdentityRecord::bootVersion},
    {TX_WLAN_VERSION, &IdentityRecord::wlanVersion},
    {TX_ABOUT_SOFTWARE_VERSION, &IdentityRecord::softwareVersion},
};
constexpr int kRowCount = sizeof kRows / sizeof kRows[0];

// snprintf truncates the value to 15 characters and always ends it with a terminator.
void Copy(char (&field)[16], const char* value) {
  std::snprintf(field, sizeof field, "%s", value);
}

void DrawAbout() {
  ClearScreen();
  SetCursor(160, 9);
  PutTextCentred(TX_ABOUT);
  char line[160];
  // The loop ends at the first empty row, which StatusLine gives for k of 8 or more; rows sit 11
  // px apart, from y 35 to 112.
  for (int k = 0;; ++k) {
    StatusLine(k, line, sizeof line);
    if (line[0] == 0) break;
    char* tab = std::strchr(line, '\t');
    // The label is cut off at the tab, and the value after it is drawn in the second column at x
    // 170.
    if (tab) *tab = 0;
    int y = 35 + 11 * k;
    SetCursor(10, y);
    PutString(line);
    if (tab) {
      SetCursor(170, y);
      PutString(tab + 1);
    }
  }
  SetSoftKeyText(4, TX_SAVE);
}
}  // namespace

void IdentitySetup() {
  Copy(identity.deviceType, "KORVAN");
  Copy(identity.serialNumber, "1234567890");
  Copy(identity.internalId, "00E");
  Copy(identity.cpuCardNumber, "12345");
  Copy(identity.calibrationDate, "01.02.2010");
  // The boot version is written into its field by GetBootVersion rather than copied from a fixed
  // text.
  GetBootVersion(identity.bootVersion);
  Copy(identity.wlanVersion, "1.0");
  Copy(identity.softwareVersion, "0.01");
}

void StatusLine(int k, char* out, int capacity) {
  // The terminator is written only when there is room for it, so a k out of range still gives an
  // empty row.
  if (capacity <= 0) return;
  out[0] = 0;
  if (k < 0 || k >= kRowCount) return;
  char label[128];
  GetText(label, kRows[k].label);
  // A row longer than capacity is truncated by snprintf.
  std::snprintf(out, static_cast<size_t>(capacity), "%s\t%s", label, identity.*kRows[k].value);
}

int AboutScreen() {
  DrawAbout();
  for (;;) {
    KeyCode key = ReadKeyCode();
    if (key == KeyEsc) return 0;
    // F1 and F4 redraw the screen and other keys are ignored; only ESC leaves.
    if (key == KeyF1 || key == KeyF4) DrawAbout();
  }
}

void ResetIdentityState() {
  identity = {};
}
