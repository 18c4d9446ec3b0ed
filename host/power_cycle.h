// The power-cycle loop that runs the firmware once per power-on, and its hooks.
#pragma once

#include "host/power.h"

// The firmware's entry for one power-on. The program sets it (FirmwareMain); tests may set their
// own small firmware.
using FirmwareEntryFn = void (*)();
void SetFirmwareEntry(FirmwareEntryFn entry);

// Called each time the firmware has returned and the rest of the unwind sequence is discarded,
// just before the display goes dark (the monkey run checks its invariants there).
using PowerOffHookFn = void (*)();
void SetPowerOffHook(PowerOffHookFn hook);

struct PowerCycleRecord {
  FirmwareEntryFn firmwareEntry;
  PowerOffHookFn powerOffHook;
};
extern PowerCycleRecord powerCycle;

// Runs the power-cycle loop forever; it ends only when the platform quits (HostQuit).
void PowerCycleLoop();

// Both hooks unset.
void ResetPowerCycleState();
