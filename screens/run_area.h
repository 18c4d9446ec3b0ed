// Where a test's runs leave their outputs in the run area of the result record: the averaged
// values, the seventh value of the last reading and the two counts, each at a byte offset of the
// record or nowhere (0). A run through RunIntoRecord writes only those places, and only when it
// was not aborted.
#pragma once
#include <cstdint>

#include "measure/meas_driver.h"

struct RunSlots {
  int16_t avg[6];
  int16_t last6;
  int16_t used;
  int16_t overCount;
};

// RunMeasurement of the command with its outputs at the slots' offsets; its result (1 or 2, or
// -23/-27 when aborted, which leaves the record as it was).
int32_t RunIntoRecord(MeasCommand command, const RunSlots& slots);
