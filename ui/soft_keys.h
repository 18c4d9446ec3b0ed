// The fixed frame of every screen: the status line across the top (date, time, battery gauge) and
// the bar of four soft-key boxes at the bottom, one above each of the keys F1-F4; and the two ways
// of waiting that keep the status line current.
#pragma once
#include <cstdint>

#include "host/lcd.h"

constexpr int32_t kStatusLineHeight = 9;

struct StatusLineRecord {
  int32_t mode;          // 0 not drawn, 1 date, time and battery gauge
  int32_t batteryLevel;  // percent; above 100 = charging
  uint32_t lastSeconds;  // the seconds value the poll saw last
  // What the last redraw in mode 1 left on the screen. While the screen still shows exactly that,
  // the next redraw draws only the characters of the date and time that changed.
  bool shown;
  int32_t shownBattery;
  char shownDate[24];
  LcdPixel shownPixels[kStatusLineHeight * kLcdWidth];
};
extern StatusLineRecord statusLine;

struct SoftKeyBox {
  int32_t x, width;
};
constexpr int32_t kSoftKeyY = 227;
constexpr int32_t kSoftKeyHeight = 13;
constexpr int32_t kSoftKeyLabelY = 228;
extern const SoftKeyBox softKeyBoxes[4];  // boxes 1-4 from the left

void DrawSoftKeyBox(int n);  // in the current foreground colour; n outside 1-4 draws nothing
void ClearSoftKeys();
void SetSoftKey(int n, const char* label);
void SetSoftKeyText(int n, int16_t textId);
void SetStatusLineMode(int32_t mode);
void RedrawStatusLine();
// Redraws the status line when the seconds changed, then reports whether a key event waits
// (the event stays in the queue).
bool PollKeys();
// Blinks the area (650 ms phases) until a key event waits; the area ends unhighlighted.
void BlinkUntilKey(int32_t x, int32_t y, int32_t width, int32_t height);

void ResetStatusLineState();
