// The insulation resistance test of a pair: a-b, a-E and b-E, each measured by a pair of runs
// at a test voltage of 100 V or 250 V (F1) in the 300 MΩ or 10 GΩ range (F3). The voltage is
// chosen anew on each visit; the range is kept in the result record's run area across cycles.
#pragma once
#include <cstdint>

#include "measure/meas_driver.h"

// Takes the TextId of its menu item (unused); 0 when the user leaves.
int InsulationResistanceTest(int16_t);

// Run settings in the run area of the result record (byte offsets).
enum : int32_t {
  MR_INSULATION_RANGE = 222,  // the range selector, also the measuring time: 70 or 100
  MR_INSULATION_VOLTS = 224,  // the test voltage in volts
  MR_INSULATION_STEP = 226,   // step counter, 1 once the runs start
};
constexpr int16_t kInsulationRange300M = 70;
constexpr int16_t kInsulationRange10G = 100;

// A command of the insulation runs: the wires and bits of `base` with the bits of the test
// voltage (100, 250 or 500 V) and of the range selector.
MeasCommand InsulationCommand(int32_t volts, int32_t rangeSelector, MeasCommand base);
