#include "firmware/reset_all.h"

#include "host/host_state.h"
#include "ui/catalogue.h"
#include "ui/clock.h"
#include "ui/draw_state.h"
#include "ui/font.h"

void ResetAllState() {
  ResetHostState();
  drawState = {0, 15};
  ResetClockFieldsState();
  ResetTextState();
  ResetCatalogueState();
}
