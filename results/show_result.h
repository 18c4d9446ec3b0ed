// The one result screen of the instrument: every measurement screen and the stored-result viewer
// hand their result to it; it evaluates, draws and runs the result's keys. DrawTestFrame draws the
// title, connection picture and instructions of a mode for the start and progress screens too.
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

// The frame of a mode at stage 1 (start screen with instructions), 2 (running or result
// picture) or 3 to 5 (variant pictures). keepScreen 0 clears the screen first.
void DrawTestFrame(int32_t mode, int32_t x, int32_t y, int32_t keepScreen, int32_t stage,
                   int32_t flag = 0);

// The evaluation of a fresh result: the wire resistances of the loop and resistance-difference
// tests, and the values that cannot be negative.
void EvaluateResult();
// The OVERDRIVEN box, the disturbing voltages and the V_a-E / V_b-E lines of a result.
void PutWarnings();
// "Unsaved results will be lost. Continue?": KeyF3 (YES) or KeyF4 (NO). The power key counts as
// YES, so switching off leaves the result.
int32_t AskDiscardResult();
// Writes the settings a recalled result was measured with back into the parameters and chooses,
// by their groups, which of them the result's settings list shows and which it hides.
void RestoreResultSetup();
// The settings of a recalled result as a parameter list: RestoreResultSetup, the list, then the
// table rebuilt so that every group is as before.
void ShowResultSetup();

// The body of a result of one mode (without title, warnings and soft keys): 0 for a mode that
// has none ("ERROR" is drawn instead).
int32_t DrawResultBody(int32_t view);
