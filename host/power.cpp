#include "host/power.h"

#include "host/key_queue.h"
#include "host/lcd.h"
#include "host/platform.h"

PowerStateValue PowerState = PowerOff;

namespace {
FirmwareEntryFn firmwareEntry = nullptr;
PowerOffHookFn powerOffHook = nullptr;
}  // namespace

void SetFirmwareEntry(FirmwareEntryFn entry) {
  firmwareEntry = entry;
}
void SetPowerOffHook(PowerOffHookFn hook) {
  powerOffHook = hook;
}

void PumpMessages() {
  Platform& platform = CurrentPlatform();
  // Drawing done while the firmware unwinds is never shown.
  if (lcd.dirty && (PowerState == PowerOff || PowerState == PowerOn)) platform.InvalidateDisplay();
  lcd.dirty = false;
  if (!platform.WaitAndDispatch()) throw HostQuit{0};
}

void PowerCycleLoop() {
  PowerState = PowerOff;
  for (;;) {
    SetDisplayPage(-1);
    PowerState = PowerOff;
    while (ReadKeyIndex() != 0) {
    }
    SetDisplayPage(0);
    PowerState = PowerOn;
    if (firmwareEntry) firmwareEntry();
    while (KeyAvailable()) ReadKeyIndex();  // the rest of the unwind sequence
    if (powerOffHook) powerOffHook();
  }
}

void ResetPowerState() {
  PowerState = PowerOff;
}
