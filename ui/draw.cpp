/*
 * Provides small drawing helpers over FillRect and HostInvertBox, with drawState holding the
 * current foreground and background colours. Lines are dropped or cut against the LCD size before
 * they reach FillRect, and frames are built from four such lines. The Role functions turn a role
 * number into a colour through RoleColourMap and pass -1 for a role outside 0-15.
 */
#include "ui/draw.h"

#include "ui/draw_state.h"
#include "ui/pixel.h"

void SetNormalColours() {
  // Colour 0 is black and 15 is white, so this gives black on white.
  drawState.foreground = 0, drawState.background = 15;
}
void SetInverseColours() {
  drawState.foreground = 15, drawState.background = 0;
}
void SetGreyColours() {
  drawState.foreground = 7, drawState.background = 15;
}

void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour) {
  FillRect(x, y, width, height, colour);
}

void InvertBox(int32_t x, int32_t y, int32_t width, int32_t height) {
  HostInvertBox(x, y, width, height, drawState.foreground, drawState.background);
}

void HighlightText(int32_t x, int32_t y, int32_t width, int32_t height) {
  // The box starts one pixel left of x so the first character is fully covered.
  InvertBox(x - 1, y, width + 1, height);
}

void HorizontalLine(uint32_t x, int32_t y, uint32_t length, int32_t colour) {
  // The parameters are unsigned, so a negative x passed in, for example by DrawFrame, becomes huge
  // and the line is dropped.
  if (length == 0 || x >= kLcdWidth) return;
  // Cuts the line at the right edge: x = kLcdWidth - 3 with length 10 draws 3 pixels.
  if (length > kLcdWidth - x) length = kLcdWidth - x;
  FillRect(static_cast<int32_t>(x), y, static_cast<int32_t>(length), 1, colour);
}

void VerticalLine(uint32_t x, int32_t y, uint32_t length, int32_t colour) {
  // A line longer than the screen is high never lies wholly on it; returning here also keeps
  // the bottom corner from overflowing.
  if (x >= kLcdWidth || length > kLcdHeight) return;
  FillRect(static_cast<int32_t>(x), y, 1, static_cast<int32_t>(length), colour);
}

void DrawFrame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour) {
  HorizontalLine(x, y, width, colour);
  HorizontalLine(x, y + height - 1, width, colour);
  VerticalLine(x, y, height, colour);
  VerticalLine(x + width - 1, y, height, colour);
}

namespace {
int32_t RoleColour(int32_t role) {
  // Out-of-range roles get -1 instead of reading past the 16-entry map.
  return role >= 0 && role <= 15 ? RoleColourMap[role] : -1;
}
}  // namespace

void RoleLine(uint32_t x, int32_t y, uint32_t length, int32_t role) {
  HorizontalLine(x, y, length, RoleColour(role));
}
void RoleVerticalLine(uint32_t x, int32_t y, uint32_t length, int32_t role) {
  VerticalLine(x, y, length, RoleColour(role));
}
void RoleFrame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t role) {
  DrawFrame(x, y, width, height, RoleColour(role));
}
void RoleBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t role) {
  FillBox(x, y, width, height, RoleColour(role));
}
