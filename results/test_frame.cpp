/*
 * Draws a measuring mode's test screen: a cleared screen, the current mode's title centred at the
 * top, then the picture drawn by the mode descriptor's drawPicture callback, and a start prompt
 * line on the start picture only. The one-argument overload and DrawModePicture get the picture's
 * position from the descriptor through PlaceOf; DrawModePicture redraws only the picture, leaving
 * the rest of the screen as it is.
 */
#include "results/test_frame.h"

#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/screen_frame.h"
#include "ui/text.h"
#include "ui/text_output.h"

void DrawTestFrame(ModePicture picture, int32_t x, int32_t y) {
  ClearScreen();
  SetNormalColours();
  SelectFont(kDefaultFont);
  SetCursor(160, 9);
  PutTextCentred(MeasModeTitle(CurrentMeasMode()));
  const MeasModeDescriptor* mode = CurrentModeDescriptor();
  // A missing descriptor or callback leaves the title and an error text in mid-screen in place of
  // the picture.
  if (mode == nullptr || mode->drawPicture == nullptr) {
    SetCursor(160, 100);
    PutTextCentred(TX_ERROR);
    return;
  }
  mode->drawPicture(picture, x, y);
  SetNormalColours();
  if (picture == ModePicture::Start) ShowPromptLine(214, TX_START_THE_MEASUREMENT_PROMPT);
}

namespace {

ModePlace PlaceOf(const MeasModeDescriptor* mode, ModePicture picture) {
  if (mode == nullptr) return {};
  return picture == ModePicture::Start ? mode->startAt : mode->runningAt;
}

}  // namespace

void DrawTestFrame(ModePicture picture) {
  const ModePlace at = PlaceOf(CurrentModeDescriptor(), picture);
  DrawTestFrame(picture, at.x, at.y);
}

void DrawModePicture(ModePicture picture) {
  const MeasModeDescriptor* mode = CurrentModeDescriptor();
  if (mode == nullptr || mode->drawPicture == nullptr) return;
  const ModePlace at = PlaceOf(mode, picture);
  mode->drawPicture(picture, at.x, at.y);
}
