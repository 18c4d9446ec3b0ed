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
    if (firmwareEntry) firmwareEntry();
    while (KeyAvailable()) ReadKeyIndex();  // the rest of the unwind sequence
    if (powerOffHook) powerOffHook();
  }
}
