#include "firmware/firmware_main.h"

#include "host/clocks.h"
#include "host/key_queue.h"
#include "ui/draw_state.h"
#include "ui/pixel.h"

// One power-on of the instrument: start-up, then the main loop until the power key.
void FirmwareMain() {
  // Display initialisation: normal colours, a cleared screen, digits off.
  drawState = {0, 15};
  FillRect(0, 0, 320, 240, drawState.background);
  SetNumericMode(0);
  SleepMs(500);
  // Until the menu engine exists, the instrument waits for the power key.
  while (ReadKeyCode() != KeyPower) {
  }
}
