#include "ui/draw_state.h"

DrawState drawState = {0, 15};
