#include "host/lcd.h"

#include <algorithm>
#include <iterator>

#include "host/power.h"

const PaletteColour lcdPalette[16] = {
    {0, 0, 0},     {0, 0, 128},     {128, 0, 0},   {128, 0, 128},   {0, 128, 0}, {0, 128, 128},
    {128, 128, 0}, {128, 128, 128}, {0, 0, 0},     {0, 0, 255},     {255, 0, 0}, {255, 0, 255},
    {0, 255, 0},   {0, 255, 255},   {255, 255, 0}, {255, 255, 255},
};

LcdRecord lcd;

namespace {
bool OnScreen(int32_t x, int32_t y) {
  return x >= 0 && x < kLcdWidth && y >= 0 && y < kLcdHeight;
}
bool ValidColour(int32_t colour) {
  return colour >= 0 && colour <= 15;
}
}  // namespace

void HostSetPixel(int32_t x, int32_t y, int32_t colour, int32_t page) {
  if (page != 0 || !ValidColour(colour) || !OnScreen(x, y)) return;
  lcd.frame[y * kLcdWidth + x] = colour;
  lcd.dirty = true;
}

int32_t HostGetPixel(int32_t x, int32_t y, int32_t page) {
  if (page != 0 || !OnScreen(x, y)) return 0;
  return lcd.frame[y * kLcdWidth + x];
}

void HostFillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t page) {
  if (page != 0 || !ValidColour(colour) || !OnScreen(x1, y1) || !OnScreen(x2, y2)) return;
  if (x2 < x1 || y2 < y1) return;  // an empty box changes nothing, so nothing needs a repaint
  for (int32_t y = y1; y <= y2; ++y) {
    int32_t* row = lcd.frame + y * kLcdWidth;
    std::fill(row + x1, row + x2 + 1, colour);
  }
  lcd.dirty = true;
}

void SetDisplayPage(int32_t page) {
  lcd.displayPage = page;
  lcd.dirty = true;
}

void FreezeDisplay() {
  std::copy(std::begin(lcd.frame), std::end(lcd.frame), std::begin(lcd.frozenFrame));
  lcd.frozenPage = lcd.displayPage;
}

bool DisplayShowsFrame() {
  return (PowerState == PowerStopping ? lcd.frozenPage : lcd.displayPage) == 0;
}

const int32_t* DisplayedFrame() {
  return PowerState == PowerStopping ? lcd.frozenFrame : lcd.frame;
}

void ResetLcdState() {
  std::fill(std::begin(lcd.frame), std::end(lcd.frame), 0);
  lcd.displayPage = -1;
  lcd.dirty = false;
  std::fill(std::begin(lcd.frozenFrame), std::end(lcd.frozenFrame), 0);
  lcd.frozenPage = -1;
}
