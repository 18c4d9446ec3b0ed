/*
 * Keeps the power state and runs one round of the message pump; while switching off, the display
 * reads the frozen page and frame instead of the live ones.
 */
#include "host/power.h"

#include "host/lcd.h"
#include "host/platform.h"

PowerRecord powerRecord;

bool FirmwareRunning() {
  return powerRecord.firmwareRunning;
}
void SetFirmwareRunning(bool running) {
  powerRecord.firmwareRunning = running;
}

bool DisplayShowsFrame() {
  return (powerRecord.state == PowerStopping ? lcd.frozenPage : lcd.displayPage) == 0;
}

const LcdPixel* DisplayedFrame() {
  return powerRecord.state == PowerStopping ? lcd.frozenFrame : lcd.frame;
}

void PumpMessages() {
  Platform& platform = CurrentPlatform();
  // Drawing done while the firmware unwinds is never shown.
  if (lcd.dirty && (powerRecord.state == PowerOff || powerRecord.state == PowerOn))
    platform.InvalidateDisplay();
  lcd.dirty = false;
  // A false return ends the program by throwing HostQuit with exit code 0 from inside whatever
  // wait called this.
  if (!platform.WaitAndDispatch()) throw HostQuit{0};
}

void ResetPowerState() {
  powerRecord = {};
  powerRecord.state = PowerOff;
}
