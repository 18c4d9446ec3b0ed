#include "host/power_cycle.h"

#include "host/key_queue.h"
#include "host/lcd.h"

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

void PowerCycleLoop() {
  PowerState = PowerOff;
  for (;;) {
    SetDisplayPage(-1);
    PowerState = PowerOff;
    while (ReadKeyIndex() != KiPower) {
    }
    SetDisplayPage(0);
    PowerState = PowerOn;
    SetFirmwareRunning(true);  // left set when the program quits from inside; the reset clears it
    if (firmwareEntry) firmwareEntry();
    SetFirmwareRunning(false);
    // The rest of the unwind sequence goes without a pump, so that a power press right after
    // switching off is read by the wait below and switches on again.
    DiscardQueuedKeys();
    if (powerOffHook) powerOffHook();
  }
}
