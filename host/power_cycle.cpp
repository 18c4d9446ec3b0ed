#include "host/power_cycle.h"

#include "host/key_queue.h"
#include "host/lcd.h"

PowerCycleRecord powerCycle;

void SetFirmwareEntry(FirmwareEntryFn entry) {
  powerCycle.firmwareEntry = entry;
}
void SetPowerOffHook(PowerOffHookFn hook) {
  powerCycle.powerOffHook = hook;
}

void PowerCycleLoop() {
  powerRecord.state = PowerOff;
  for (;;) {
    SetDisplayPage(-1);
    powerRecord.state = PowerOff;
    while (ReadKeyIndex() != KiPower) {
    }
    SetDisplayPage(0);
    powerRecord.state = PowerOn;
    SetFirmwareRunning(true);  // left set when the program quits from inside; the reset clears it
    if (powerCycle.firmwareEntry) powerCycle.firmwareEntry();
    SetFirmwareRunning(false);
    // The rest of the unwind sequence goes without a pump, so that a power press right after
    // switching off is read by the wait below and switches on again.
    DiscardQueuedKeys();
    if (powerCycle.powerOffHook) powerCycle.powerOffHook();
  }
}

void ResetPowerCycleState() {
  powerCycle = {};
}
