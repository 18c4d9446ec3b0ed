// The drawing state shared by the whole toolkit: foreground and background colour values 0-15.
// Text maps them through the text colour map; boxes, highlights and images use them directly.
#pragma once
#include <cstdint>

struct DrawState {
  int32_t foreground;
  int32_t background;
};
extern DrawState drawState;

void ResetDrawState();  // black on white
