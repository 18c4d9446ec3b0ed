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
  return (PowerState == PowerStopping ? lcd.frozenPage : lcd.displayPage) == 0;
}

const LcdPixel* DisplayedFrame() {
  return PowerState == PowerStopping ? lcd.frozenFrame : lcd.frame;
}

void PumpMessages() {
  Platform& platform = CurrentPlatform();
  // Drawing done while the firmware unwinds is never shown.
  if (lcd.dirty && (PowerState == PowerOff || PowerState == PowerOn)) platform.InvalidateDisplay();
  lcd.dirty = false;
  if (!platform.WaitAndDispatch()) throw HostQuit{0};
}

void ResetPowerState() {
  powerRecord = {};
  powerRecord.state = PowerOff;
}
