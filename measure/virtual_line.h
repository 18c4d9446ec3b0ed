// The one place where the measuring code meets the virtual line: the driver asks here before its
// demonstration tables, and a test screen writes what its runs read instead of its demonstration
// value when a line is connected.
#pragma once
#include <cstdint>

#include "measure/line_readings.h"
#include "measure/meas_commands.h"

// With a line connected and a value for the command in this mode: writes the reading (with the
// line's noise) into the outputs given and its result into *result, and answers true.
bool LineTakeReading(MeasCommand command, int16_t mode, float* const outputs[3],
                     ReadingResult* result);
// With a line connected and a voltage command: the live DC and AC voltage, true.
bool LineLiveReading(MeasCommand command, float* dc, float* ac);
// What a test writes after its runs: the reading on a connected line, else the demonstration
// value.
float FromLineOr(float reading, float demo);
// Whether a line answers the measurements (the demonstration values otherwise).
bool LineConnected();

// What a fault-location screen's prompt has just asked of the helper at the far end: the line
// (when it leaves the far end to the helper) answers the following bridge commands so.
void LineFarEndAsked(FarEndAsked asked);
