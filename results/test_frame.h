// The frame of a test's pictures: the screen cleared, the mode's title, the picture the mode
// draws, and on the start screen the START line.
#pragma once
#include "measure/meas_modes.h"

// The frame with the picture of the mode in the result record at (x, y); "ERROR" for a mode
// without pictures.
void DrawTestFrame(ModePicture picture, int32_t x, int32_t y);
// The same with the start or running picture where the mode puts it.
void DrawTestFrame(ModePicture picture);
// Only the start or running picture, where the mode puts it.
void DrawModePicture(ModePicture picture);
