// The interruption measurement: where one wire of a pair is broken. The capacitances of the two
// wires to earth are measured; the broken wire has the smaller one, since only the part before
// the break is connected, and their ratio gives the relative position of the break. OPEN LOOP
// measures with the far ends open, CLOSED LOOP with them joined.
#pragma once
#include <cstdint>

// The menu item's screen; takes the item's TextId (unused) and returns 0 when the user leaves.
int InterruptionMeasurement(int16_t);

// Methods, as kept in the result's variant.
enum : int16_t {
  IM_OPEN_LOOP = 0,
  IM_CLOSED_LOOP = 1,
};

// Lx/L of the break from the wire-to-earth capacitances C_AE and C_BE, and which wire is broken
// (0 = a, 1 = b): the one with the smaller capacitance, wire a when they are equal. NoValue (and
// wire a) when a capacitance is missing or not positive.
float InterruptionRatio(int16_t method, float cAE, float cBE, int16_t* faultyWire);

// The run from its picture to the evaluated result in MeasResult: 1 when done, or the abort
// result of the run (kRunEsc: leave, kRunStartStop: back to the start screen).
int32_t InterruptionRun();
