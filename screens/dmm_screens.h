// The four continuously running multimeter screens between wires A and B, and the self
// calibration of the CALIBRATION menu. Each takes the TextId of its menu item (unused) and
// returns 0 when the user leaves it (ESC or the power key).
#pragma once
#include <cstdint>

int DmmVoltageScreen(int16_t);
int DmmLoopResistanceScreen(int16_t);
int DmmInsulationScreen(int16_t);
int DmmCapacitanceScreen(int16_t);
int SelfCalibrationScreen(int16_t);
