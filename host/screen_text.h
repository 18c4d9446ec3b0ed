// Which texts are visible on the display. The text layer reports every run it draws with its box;
// a run stays visible while the pixels in its box are the ones it drew (plain) or exactly those
// with its foreground and background swapped (highlighted by an inverting box).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct VisibleText {
  int x, y, width, height;
  bool highlighted;
  std::string text;  // UTF-8
};

// Called by the text layer after a run of characters has been drawn into the box; foreground and
// background are the palette indices used.
void ScreenTextRecord(int x, int y, int width, int height, const std::string& utf8,
                      int32_t foreground, int32_t background);

// The visible runs, neighbours on one row joined, top to bottom then left to right; from `top`
// on, only the runs whose top row is there or below (exactly those of the whole list).
std::vector<VisibleText> VisibleTexts(int top = 0);

// Keeps the runs visible now for DisplayedTexts while the instrument switches off (FreezeDisplay).
void FreezeScreenText();
// The texts the display windows show: the visible runs, the frozen ones while switching off,
// none while the display is dark (from `top` on as VisibleTexts).
std::vector<VisibleText> DisplayedTexts(int top = 0);
// How many runs are recorded (visible or not); above 256 a new record first drops the ones that
// are gone.
size_t ScreenTextRunCount();

void ResetScreenTextState();
