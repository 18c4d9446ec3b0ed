/*
 * Holds the shared foreground and background colours; both the initial value and a reset give
 * black on white.
 */
#include "ui/draw_state.h"

DrawState drawState = {0, 15};

void ResetDrawState() {
  drawState = {0, 15};
}
