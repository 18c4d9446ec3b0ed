// Runs into the result record: a run's outputs go to the places a test's layout gives them.
#pragma once
#include <cstdint>

#include "measure/meas_commands.h"
#include "measure/run_layouts.h"

// RunMeasurement of the command with its outputs at the slots' offsets; its result (1 or 2, or
// -23/-27 when aborted, which leaves the record as it was).
int32_t RunIntoRecord(MeasCommand command, const RunSlots& slots);
