// The power-cycle loop that runs the firmware once per power-on, and the message pump.
#pragma once
#include <cstdint>

enum PowerStateValue : int32_t { PowerOff = 0, PowerOn = 1, PowerStopping = 2 };
extern PowerStateValue PowerState;

// True from the start of FirmwareMain until it returns: a power press in that time unwinds the
// firmware, also while PowerState is already Stopping.
bool FirmwareRunning();

// The firmware's entry for one power-on. The program sets it (FirmwareMain); tests may set their
// own small firmware.
using FirmwareEntryFn = void (*)();
void SetFirmwareEntry(FirmwareEntryFn entry);

// Called each time the firmware has returned and the rest of the unwind sequence is discarded,
// just before the display goes dark (the monkey run checks its invariants there).
using PowerOffHookFn = void (*)();
void SetPowerOffHook(PowerOffHookFn hook);

// Runs the power-cycle loop forever; it ends only when the platform quits (HostQuit).
void PowerCycleLoop();

// One round of the message pump: repaint rule, then wait for and dispatch at least one event.
void PumpMessages();

// Thrown by PumpMessages when the program must end ("E&xit", window closed, end of a script);
// main() catches it and exits with the code.
struct HostQuit {
  int exitCode;
};

void ResetPowerState();
