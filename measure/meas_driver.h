// The simulated measuring front end: a screen selects a measurement mode (in the result record),
// starts a command (which wires go to which circuit, in which range) and asks for readings,
// which come at once from fixed tables keyed by the mode and the command - or, with a virtual
// line connected, from the line (measure/virtual_line.h). Live readings are paced at one per
// 100 ms.
#pragma once
#include <cstdint>

#include "measure/meas_commands.h"

struct DriverRecord {
  MeasCommand command;  // the command started last
  uint32_t startTick;   // when it started, or when the last live reading came
  uint32_t readings;    // readings taken since the program started, for diagnosis
};
extern DriverRecord driver;

void StartMeasurement(MeasCommand command);
void StopMeasurement();
// Writes the table values for (MeasMode, command) into the outputs given (null ones are
// skipped; outputs without a table value keep what the caller put there).
ReadingResult TakeReading(float* v0, float* v1, float* v2, float* v3, float* v4, float* v5,
                          float* v6);
// At most one live reading per 100 ms; RR_NOTREADY in between.
ReadingResult PollLiveReading(float* dc, float* ac);
// Shorts the line for duration / 1000 ms (300, 1000 or 3000 pass as 0, 1 or 3 ms); 0 or less
// only stops the command.
void Discharge(int32_t duration);
int32_t MeasModeTitle(int32_t mode);
// The help page of the current mode with ShowMessage; nothing for a mode without one.
void ShowModeHelp();

void ResetDriverState();
