#include "host/power.h"

#include "host/lcd.h"
#include "host/platform.h"

PowerStateValue PowerState = PowerOff;

void PumpMessages() {
  Platform& platform = CurrentPlatform();
  // Drawing done while the firmware unwinds is never shown.
  if (lcd.dirty && (PowerState == PowerOff || PowerState == PowerOn)) platform.InvalidateDisplay();
  lcd.dirty = false;
  if (!platform.WaitAndDispatch()) throw HostQuit{0};
}

void ResetPowerState() {
  PowerState = PowerOff;
}
