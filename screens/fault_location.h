// The three bridge methods that locate a wire-to-earth fault on a pair whose far ends are joined:
// Murray (one leaky wire), three-point (one leaky wire, a third auxiliary wire) and Küpfmüller
// (both wires leaky, measured with the far ends open and then joined). Each screen shows its
// connection picture, lets the user choose DC or AC and the input mode, runs its steps with a
// countdown and hands the result to the result screen. Each takes the TextId of its menu item
// (unused) and returns 0 when the user leaves it.
#pragma once
#include <cstdint>

// The screen of the method of mode 112 (Murray), 120 (three-point) or 113 (Küpfmüller); the
// menu items call it through the three handlers below.
int FaultLocationRun(int16_t mode);
int MurrayMethod(int16_t);
int ThreePointMethod(int16_t);
int KuepfmuellerMethod(int16_t);

// The run of the method of the current MeasMode (112, 120 or 113) from its run picture to the
// stored demonstration results: 1 when the steps are done and the results stored, or the abort
// result of a step (kRunEsc: leave the method, kRunStartStop: back to the start screen). The
// Küpfmüller run includes the far-end prompt between its two phases.
int32_t FaultLocationRunSteps();
// The fixed demonstration results of the current MeasMode's method.
void StoreFaultLocationResults();
