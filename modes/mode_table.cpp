/*
 * Gathers the descriptors of all eleven modes into one fixed array and hands it out with its count
 * as the instrument's mode table.
 */
#include "modes/modes.h"

namespace {

const MeasModeDescriptor* const kModes[] = {
    &kVoltageSurveyMode,     &kLoopResistanceMode,    &kResistanceDifferenceMode, &kInsulationMode,
    &kMutualCapacitanceMode, &kGroundCapacitanceMode, &kCapacitiveBalanceMode,    &kMurrayMode,
    &kKuepfmuellerMode,      &kInterruptionMode,      &kThreePointMode,
};

}  // namespace

const MeasModeTable& InstrumentModes() {
  // The count comes from sizeof, so it follows kModes. The static table is built once, on the
  // first call.
  static const MeasModeTable table = {kModes, sizeof kModes / sizeof kModes[0]};
  return table;
}
