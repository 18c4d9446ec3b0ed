/*
 * Holds the mode table that ResetMeasModes installs; ModeDescriptor searches it linearly and
 * returns the first match.
 */
#include "measure/meas_modes.h"

MeasModeTable measModes;

const MeasModeDescriptor* ModeDescriptor(int16_t mode) {
  for (int32_t i = 0; i < measModes.count; ++i) {
    if (measModes.modes[i]->mode == mode) return measModes.modes[i];
  }
  return nullptr;
}

void ResetMeasModes(const MeasModeTable& table) {
  measModes = table;
}
