// The power state and the message pump (the loop that runs the firmware once per power-on:
// power_cycle.h).
#pragma once
#include <cstdint>

#include "host/lcd.h"

enum PowerStateValue : int32_t { PowerOff = 0, PowerOn = 1, PowerStopping = 2 };

struct PowerRecord {
  PowerStateValue state;
  bool firmwareRunning;  // see FirmwareRunning
};
extern PowerRecord powerRecord;

// True from the start of FirmwareMain until it returns: a power press in that time unwinds the
// firmware, also while the power state is already PowerStopping. The power-cycle loop sets it.
bool FirmwareRunning();
void SetFirmwareRunning(bool running);

// What the display windows show now, by the power state: whether they show a frame (false while
// the display is dark: off, or switched off by the firmware), and the 320 x 240 palette indices
// they show, row by row: the frame the firmware draws, or while the instrument switches off the
// picture of the moment the power key was pressed (meaningful while DisplayShowsFrame(); valid
// until the next host-core call). Front ends ask them through host/instrument_view.h.
bool DisplayShowsFrame();
const LcdPixel* DisplayedFrame();

// One round of the message pump: repaint rule, then wait for and dispatch at least one event.
void PumpMessages();

// Thrown by PumpMessages when the program must end ("E&xit", window closed, end of a script);
// main() catches it and exits with the code.
struct HostQuit {
  int exitCode;
};

void ResetPowerState();  // off, no firmware running
