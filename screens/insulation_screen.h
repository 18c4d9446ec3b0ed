// The insulation resistance test of a pair: a-b, a-E and b-E, each measured by a pair of runs
// at a test voltage of 100 V or 250 V (F1) in the 300 MΩ or 10 GΩ range (F3). The voltage is
// chosen anew on each visit; the range is kept in the result record's run area across cycles.
#pragma once
#include <cstdint>

#include "measure/meas_driver.h"

// Takes the TextId of its menu item (unused); 0 when the user leaves.
int InsulationResistanceTest(int16_t);

// A command of the insulation runs: the wires and bits of `base` with the bits of the test
// voltage (100, 250 or 500 V) and of the range selector.
MeasCommand InsulationCommand(int32_t volts, int32_t rangeSelector, MeasCommand base);
