// The result display is being built; until it lands a result screen says so, titled with the
// mode, and a frame is the mode's title alone.
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "results/show_result.h"
#include "ui/catalogue.h"
#include "ui/message_box.h"
#include "ui/screen_frame.h"
#include "ui/text.h"
#include "ui/text_output.h"

int32_t ShowResult(int32_t view) {
  if (view == RV_REDRAW) return 1;
  ShowMessage(static_cast<int16_t>(MeasModeTitle(CurrentMeasMode())), TX_UNDER_CONSTRUCTION_PAGE);
  return 1;
}

void DrawTestFrame(int32_t mode, int32_t, int32_t, int32_t keepScreen, int32_t, int32_t) {
  if (keepScreen == 0) ClearScreen();
  SetCursor(160, 9);
  PutTextCentred(static_cast<int16_t>(MeasModeTitle(mode)));
}
