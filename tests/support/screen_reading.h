// What a test reads off the display: whether a text stands anywhere on it, the run that starts at
// a point, and the runs of one row.
#pragma once
#include <string>

#include "host/screen_text.h"

inline bool OnScreen(const std::string& text) {
  for (const VisibleText& t : VisibleTexts())
    if (t.text.find(text) != std::string::npos) return true;
  return false;
}

// The visible text run that starts at (x, y), or "".
inline std::string TextAt(int x, int y) {
  for (const VisibleText& t : VisibleTexts())
    if (t.x == x && t.y == y) return t.text;
  return "";
}

// The text of the row whose runs cover y, runs separated by "|".
inline std::string RowAt(int y) {
  std::string row;
  for (const VisibleText& t : VisibleTexts())
    if (t.y <= y && y < t.y + t.height) row += t.text + "|";
  return row;
}
