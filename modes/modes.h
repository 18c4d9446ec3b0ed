// The instrument's measurement modes, one descriptor each (one file each in modes/), and their
// table, which the firmware hands to the registry at reset.
#pragma once
#include "measure/meas_modes.h"

extern const MeasModeDescriptor kVoltageSurveyMode;
extern const MeasModeDescriptor kLoopResistanceMode;
extern const MeasModeDescriptor kResistanceDifferenceMode;
extern const MeasModeDescriptor kInsulationMode;
extern const MeasModeDescriptor kMutualCapacitanceMode;
extern const MeasModeDescriptor kGroundCapacitanceMode;
extern const MeasModeDescriptor kCapacitiveBalanceMode;
extern const MeasModeDescriptor kMurrayMode;
extern const MeasModeDescriptor kKuepfmuellerMode;
extern const MeasModeDescriptor kInterruptionMode;
extern const MeasModeDescriptor kThreePointMode;

// Every mode above.
const MeasModeTable& InstrumentModes();
