// The AC-DC measurement of the CABLE PARAMETER TESTS menu: the DC and AC voltage between two of
// the conductors a, b and E, measured continuously and shown as numbers and on two scales, with
// a caution box when a voltage is dangerous. The soft keys choose the pair, or a one-shot survey
// of all three pairs that can be saved as a result.
#pragma once
#include <cstdint>

// Takes the TextId of its menu item (unused); 0 when the user leaves with ESC.
int AcDcMeasurementScreen(int16_t);

// 0 safe, 1 above 100 V DC or 70 V AC, 2 a peak of DC and AC above 500 V, 3 above 500 V DC or
// 350 V AC. A value at or above NoValue counts as 0 V.
int32_t VoltageLevel(float dc, float ac);
// The caution box of a level at (x, y - 2), 220 x 27 pixels; level 0 only clears its place.
void ShowVoltageCaution(int32_t x, int32_t y, int32_t level);
// The highest level among the three pairs of the result record.
int32_t SurveyVoltageLevel();
// The three pairs a-b, a-E, b-E in turn into the result record, shown as two columns of values
// (DC at x1, y1 and AC at x2, y2): 67 when F3 cut the survey short, else 0.
int32_t MeasureAllPairs(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
