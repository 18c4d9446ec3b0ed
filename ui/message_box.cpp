/*
 * Both dialogs clear the screen, centre the title near the top and render a catalogue page below
 * it, then block reading key codes until an answering key arrives.
 */
#include "ui/message_box.h"

#include "host/key_queue.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/page.h"
#include "ui/soft_keys.h"
#include "ui/text.h"

namespace {
void DrawTitleAndPage(int16_t title, int16_t page) {
  ClearScreen();
  // 160 is the middle of the 320-pixel row.
  SetCursor(160, 9);
  PutTextCentred(title);
  RenderPage(page);
}
}  // namespace

void ShowMessage(int16_t title, int16_t page) {
  if (page == 0) return;
  DrawTitleAndPage(title, page);
  while (ReadKeyCode() != KeyEsc) {
  }
}

int AskConfirm(int16_t title, int16_t page) {
  DrawTitleAndPage(title, page);
  SetSoftKeyText(3, TX_YES);
  SetSoftKeyText(4, TX_NO);
  for (;;) {
    switch (ReadKeyCode()) {
      case KeyF3:
        return 1;
      case KeyF4:
      case KeyPower:
        return 0;
      default:
        break;
    }
  }
}
