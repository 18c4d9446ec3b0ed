// Analogue scales under the values of the continuously running screens: a linear scale with
// ticks and numbered major ticks, a logarithmic ohm scale, and the layouts that combine scales,
// labels and numbers per kind of screen. Every scale is drawn once without pointer when its
// screen is built (update 0) and then with the pointer and the numbers on every new value
// (update 1).
#pragma once
#include <cstdint>

struct LiveScaleRecord {
  // The values of the current DMM screen (the voltage screen: DC and AC volts).
  float dmmValue;
  float dmmValue2;
  // The wide voltage ranges (510 V DC, 360 V AC) instead of 0-104 V; kept between visits.
  bool wideScale;
};
extern LiveScaleRecord liveScale;

// Kinds of ShowLiveScale.
enum : int32_t {
  LS_PAIR_AB = 2,
  LS_PAIR_AE = 3,
  LS_PAIR_BE = 4,
  LS_PAIR_STATIC = 11,
  LS_DMM_LOOP = 49,
  LS_DMM_INSULATION = 50,
  LS_DMM_VOLTAGE = 421,
};

// The left value sits at x, the right value at x + width - 1; the left value may be the larger
// one. Major tick labels are the tick values divided by 100.
void LinearScale(int32_t x, int32_t y, int32_t width, float left, float right, float major,
                 float minor, float value, int32_t update);
// Ohms from about 25 GΩ at the left to 5.75 kΩ at the right, one numbered tick per decade.
void LogScale(int32_t x, int32_t y, int32_t width, float value, int32_t update);
void ShowLiveScale(int32_t kind, int32_t update);

// The column of a value's pointer on a linear scale (the value clamped to the scale).
int32_t ScalePointerColumn(int32_t x, int32_t width, float left, float right, float value);
// The same on the logarithmic scale.
int32_t LogPointerColumn(int32_t x, int32_t width, float ohms);

void ResetLiveScaleState();
