// The single-shot tests of a cable pair in the CABLE PARAMETER TESTS menu: loop resistance,
// resistance difference, mutual capacitance (2 wire), the capacitances 2 wire & GND and the
// capacitive balance (the insulation test has a file of its own). Each shows its connection
// picture, waits for START/STOP, runs its commands with a countdown, writes its demonstration
// results, discharges the line and hands the record to the result screen, which may start the
// cycle again. Each takes the TextId of its menu item (unused) and returns 0 when the user leaves.
#pragma once
#include <cstdint>

int LoopResistanceTest(int16_t);
int ResistanceDifferenceTest(int16_t);
int TwoWireCapacitanceTest(int16_t);
int TwoWireGndCapacitanceTest(int16_t);
int CapacitiveBalanceTest(int16_t);
