#include "host/power.h"

#include "host/key_queue.h"
#include "host/lcd.h"
#include "host/platform.h"

PowerStateValue PowerState = PowerOff;

namespace {
FirmwareEntryFn firmwareEntry = nullptr;
PowerOffHookFn powerOffHook = nullptr;
bool firmwareRunning = false;
}  // namespace

bool FirmwareRunning() {
  return firmwareRunning;
}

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
    firmwareRunning = true;  // left set when the program quits from inside; the reset clears it
    if (firmwareEntry) firmwareEntry();
    firmwareRunning = false;
    // The rest of the unwind sequence goes without a pump, so that a power press right after
    // switching off is read by the wait below and switches on again.
    DiscardQueuedKeys();
    if (powerOffHook) powerOffHook();
  }
}

void ResetPowerState() {
  PowerState = PowerOff;
  firmwareRunning = false;
}
