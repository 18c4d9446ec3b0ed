#include "ui/screen_frame.h"

#include "ui/soft_keys.h"

// Every cleared screen shows four empty (black) soft-key boxes and the status line.
void DrawScreenFrame() {
  ClearSoftKeys();
  RedrawStatusLine();
}
