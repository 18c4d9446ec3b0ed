#include "ui/soft_keys.h"

#include <cstdio>
#include <cstring>

#include "host/clocks.h"
#include "host/key_queue.h"
#include "host/screen_text.h"
#include "ui/catalogue.h"
#include "ui/clock.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/pixel.h"
#include "ui/text.h"

StatusLineRecord statusLine;

const SoftKeyBox softKeyBoxes[4] = {{2, 78}, {82, 77}, {161, 77}, {240, 78}};

namespace {
constexpr int32_t kBlinkTicks = 60;  // the tick count moves in fives: phases of 650 ms
}

void DrawSoftKeyBox(int n) {
  if (n < 1 || n > 4) return;
  const SoftKeyBox& box = softKeyBoxes[n - 1];
  FillBox(box.x, kSoftKeyY, box.width, kSoftKeyHeight, drawState.foreground);
}

void ClearSoftKeys() {
  for (int n = 1; n <= 4; ++n) DrawSoftKeyBox(n);
}

void SetSoftKey(int n, const char* label) {
  if (n < 1 || n > 4) return;
  DrawSoftKeyBox(n);
  // Centred over 77 pixels also for the wider outer boxes; a wide label starts left of its box.
  int32_t offset = (77 - static_cast<int32_t>(TextWidth(label))) / 2;
  SetCursor(softKeyBoxes[n - 1].x + offset, kSoftKeyLabelY);
  SetInverseColours();
  PutString(label);
  SetNormalColours();
}

void SetSoftKeyText(int n, int16_t textId) {
  char label[128];
  GetText(label, textId);
  label[31] = 0;  // soft-key labels are shorter than 32 bytes
  SetSoftKey(n, label);
}

void SetStatusLineMode(int32_t mode) {
  statusLine.mode = mode;
  RedrawStatusLine();
}

namespace {
// Whether the status line area still shows what the last redraw left there, so that redrawing
// the changed characters gives the very pixels and visible texts a whole redraw would. Past 256
// recorded texts a record first drops the hidden ones, which a whole redraw (that clears the area
// first) could see differently; then the whole redraw runs.
bool StatusLineStillShown() {
  return statusLine.shown && statusLine.shownBattery == statusLine.batteryLevel &&
         ScreenTextRunCount() <= 256 &&
         std::memcmp(LcdRow(0), statusLine.shownPixels, sizeof statusLine.shownPixels) == 0;
}

void DrawBatteryGauge() {
  FillBox(300, 1, 18, 7, 15);
  DrawFrame(300, 1, 18, 7, 0);
  FillBox(298, 3, 3, 3, 0);  // the terminal at the left end
  if (statusLine.batteryLevel > 100) {
    // Charging: a white arrow on a black gauge.
    FillBox(300, 1, 18, 7, 0);
    HorizontalLine(300, 4, 6, 15);
    SetPixel(304, 3, 15);
    SetPixel(303, 2, 15);
    SetPixel(304, 5, 15);
    SetPixel(303, 6, 15);
  } else if (statusLine.batteryLevel > 1) {
    int32_t filled = statusLine.batteryLevel * 18 / 100;
    FillBox(318 - filled, 1, filled, 7, 0);  // the charge grows from the right end
  }
}
}  // namespace

void RedrawStatusLine() {
  if (statusLine.mode == 0) return;
  int savedFont = textState.font;
  uint32_t savedX = textState.cursorX, savedY = textState.cursorY;
  DrawState savedColours = drawState;

  SelectFont(0);
  SetNormalColours();
  if (statusLine.mode == 1) {
    char date[sizeof statusLine.shownDate];
    FormatDateTime(GetSecondsCounter(), date, sizeof date);
    SetCursor(1, 0);
    if (StatusLineStillShown()) {
      PutStringOver(statusLine.shownDate, date);
      lcd.dirty = true;  // as after a whole redraw, even when no character changed
    } else {
      FillBox(0, 0, 320, kStatusLineHeight, 15);
      PutString(date);
      DrawBatteryGauge();
    }
    statusLine.shown = true;
    statusLine.shownBattery = statusLine.batteryLevel;
    std::memcpy(statusLine.shownDate, date, sizeof date);
    std::memcpy(statusLine.shownPixels, LcdRow(0), sizeof statusLine.shownPixels);
  } else {
    FillBox(0, 0, 320, kStatusLineHeight, 15);
    statusLine.shown = false;
  }
  SelectFont(savedFont);
  SetCursor(savedX, savedY);
  drawState = savedColours;
}

bool PollKeys() {
  uint32_t seconds = GetSecondsCounter();
  if (seconds != statusLine.lastSeconds) {
    statusLine.lastSeconds = seconds;
    statusLine.batteryLevel = 75;
    RedrawStatusLine();
  }
  return KeyAvailable();
}

void BlinkUntilKey(int32_t x, int32_t y, int32_t width, int32_t height) {
  InvertBox(x, y, width, height);
  bool highlighted = true;
  // PollKeys pumps once per round (and not at all while a key waits), so the tick count is read
  // as it stands: a second pump per round would let the loop see only every other tick value.
  uint32_t t = clocks.tickCount;
  while (!PollKeys()) {
    if (clocks.tickCount > t + kBlinkTicks) {
      InvertBox(x, y, width, height);
      highlighted = !highlighted;
      t = clocks.tickCount;
    }
  }
  if (highlighted) InvertBox(x, y, width, height);
}

void ResetStatusLineState() {
  statusLine = {};
}
