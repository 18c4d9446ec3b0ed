#include "ui/screen_frame.h"

#include "host/lcd.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/pixel.h"
#include "ui/soft_keys.h"

void ClearScreen() {
  FillRect(0, 0, kLcdWidth, kLcdHeight, drawState.background);
  DrawScreenFrame();
}

// Every cleared screen shows four empty (black) soft-key boxes and the status line.
void DrawScreenFrame() {
  ClearSoftKeys();
  RedrawStatusLine();
}
