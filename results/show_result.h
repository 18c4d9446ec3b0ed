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

// The frame of a mode at stage 1 (start screen with instructions), 2 (running or result
// picture) or 3 to 5 (variant pictures). keepScreen 0 clears the screen first.
void DrawTestFrame(int32_t mode, int32_t x, int32_t y, int32_t keepScreen, int32_t stage,
                   int32_t flag = 0);
