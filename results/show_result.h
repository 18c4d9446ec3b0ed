// The one result screen of the instrument: every measurement screen and the stored-result viewer
// hand their result to it; it evaluates, draws and runs the result's keys, each as the result's
// mode describes.
#pragma once
#include <cstdint>

// How ShowResult is asked to show the result in MeasResult.
enum : int32_t {
  RV_RECALLED = 0,  // a stored result: SETUP, and C.LIBR. for a multi-section cable
  RV_FRESH = 1,     // just measured: evaluated first; SAVE, TEMP., LENGTH, C.LIBR.
  RV_REDRAW = 2,    // progress picture of a run: the values so far, no keys, returns at once
};

// 1 when the user leaves the result, 27 when the user asks for a new measurement (START/STOP),
// 0 for the voltage screen's fresh result or redraw and for an unknown mode.
int32_t ShowResult(int32_t view);
// The result in MeasResult as ShowResult shows it recalled, without waiting for keys (what a
// report takes as its picture): 0 for an unknown mode.
int32_t DrawRecalledResult();
// Loads stored result i and shows it as the result screen does: 1, or 0 when it cannot be
// loaded.
int32_t ResultRecall(int32_t i);

// The evaluation of a fresh result: what its mode completes (the wire resistances of the loop
// tests), and the values that cannot be negative.
void EvaluateResult();
// The OVERDRIVEN box, the disturbing voltages and the V_a-E / V_b-E lines of a result.
void PutWarnings();
// "Unsaved results will be lost. Continue?": KeyF3 (YES) or KeyF4 (NO). The power key counts as
// YES, so switching off leaves the result.
int32_t AskDiscardResult();
