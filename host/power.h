// The power state and the message pump (the loop that runs the firmware once per power-on:
// power_cycle.h).
#pragma once
#include <cstdint>

enum PowerStateValue : int32_t { PowerOff = 0, PowerOn = 1, PowerStopping = 2 };
extern PowerStateValue PowerState;

// One round of the message pump: repaint rule, then wait for and dispatch at least one event.
void PumpMessages();

// Thrown by PumpMessages when the program must end ("E&xit", window closed, end of a script);
// main() catches it and exits with the code.
struct HostQuit {
  int exitCode;
};

void ResetPowerState();
