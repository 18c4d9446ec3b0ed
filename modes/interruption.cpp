// Interruption: where a broken wire ends, from the capacitances of a and b to earth, with the far
// ends open (OPEN LOOP) or joined. Its screen is in screens/.
#include "measure/meas_commands.h"
#include "measure/meas_result.h"
#include "modes/diagrams.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "results/cable_footer.h"
#include "results/result_setup.h"
#include "results/test_frame.h"
#include "results/value_display.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "ui/catalogue.h"
#include "ui/image.h"
#include "ui/placed_text.h"

namespace {

// brokenA: wire a is the broken one, drawn below.
void InterruptionFrame(int32_t x, int32_t y, bool start, bool brokenA) {
  DrawInstrumentBox(x, y);
  // Image 261 is the wire-a-broken drawing and 1261 the other one. The second image is placed on a
  // column 88 to the right and 31 rows lower.
  DrawImage(brokenA ? 261 : 1261, Column(x), y);
  DrawImage(262, Column(x) + 88, y + 31);
  const int16_t variant = MrShort(MR_VARIANT);
  // Any nonzero variant (closed loop) adds image 214 at x+163, y+1.
  if (variant != 0) DrawImage(214, x + 163, y + 1);
  const bool a = brokenA;
  // The broken wire is drawn below, so the letters and C names swap sides. With brokenA, B sits on
  // the top row (y-11) and A at y+21; otherwise A is on top.
  const PlacedText names[] = {
      {a ? TX_LETTER_B : TX_LETTER_A, TextAlign::Left, 5, -11},
      {a ? TX_LETTER_A : TX_LETTER_B, TextAlign::Left, 5, 21},
      {a ? TX_C_A_E : TX_C_B_E, TextAlign::Right, 62, 43},
      {a ? TX_C_B_E : TX_C_A_E, TextAlign::Left, 129, 43},
      {TX_E, TextAlign::Left, 5, 50},
  };
  PutPlacedTexts(names, x, y);
  // Only the start picture gets instruction lines, and the variant decides which pair: 0 (open
  // loop) asks to open the far ends, any other value asks to join them.
  if (!start) return;
  if (variant == 0) {
    PutInstructionLines(TX_OPEN_THE_FAR_ENDINGS_OF_WIRES, TX_OPEN_FAR_ENDINGS_LINE_2);
  } else {
    PutInstructionLines(TX_JOIN_THE_FAR_ENDINGS_OF_WIRES, TX_JOIN_FAR_ENDINGS_LINE_2);
  }
}

// Before the result the picture shows wire a broken; the result shows the wire found.
void InterruptionPicture(ModePicture picture, int32_t x, int32_t y) {
  const bool result = picture == ModePicture::Result;
  // Pictures other than the result always pass brokenA = true. The result passes true only when
  // MR_FAULTY_WIRE is 0, so a faulty-wire value of 1 draws wire b broken.
  InterruptionFrame(x, y, picture == ModePicture::Start, !result || MrShort(MR_FAULTY_WIRE) == 0);
}

void InterruptionBody(int32_t) {
  DrawTestFrame(ModePicture::Result, 96, 45);
  // The ratio, the faulty wire and the footer need C_a-E to be measured and at least 500 pF. The
  // capacitance lines are always drawn, and they show "<500pF" for smaller values.
  const bool valid = CapacitanceValid(MrFloat(MR_C_AE));
  if (valid) {
    PutLxL(255, 130, MrFloat(MR_CRATIO));
    PutFaultyWire(290, 150);
  }
  PutWireCapacitances();
  if (valid) PutCableFooter(FOOTER_INTERRUPTION, 1);
}

void InterruptionSetup(int16_t variant) {
  // Variant 0 is restored as open loop and any other value as closed loop, matching the picture's
  // instruction choice.
  ParamSet(PAR_METHOD, variant == 0 ? TX_OPEN_LOOP : TX_CLOSED_LOOP);
  MarkResultSetting(PAR_METHOD);
}

}  // namespace

// There is no startVariant here. The picture therefore reads the record's variant, and
// unknownLengthRows works from the wire-to-earth capacitance rather than from a resistance.
extern const MeasModeDescriptor kInterruptionMode = {
    .mode = MM_INTERRUPTION,
    .title = TX_INTERRUPTION_MEASUREMENT,
    .helpPage = TX_INTERRUPTION_HELP_PAGE,
    .lineName = "Interruption",
    .preMeasurementKeys = PK_MODE | PK_F2,
    .hazardPage = TX_HIGH_CURRENT_PAGE,
    .dischargeOnAbort = true,
    .titleOnResult = true,
    .freshKeys = {.length = true, .cableLibrary = true},
    .unknownLengthRows = {PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL,
                          PAR_WIRE_TO_GND_CAPAC},
    .restoreSetup = InterruptionSetup,
    .instrumentBox = {.boxDx = -65,
                      .boxDy = -6,
                      .height = 80,
                      .nameDx = -34,
                      .nameDy = 6,
                      .inputDx = -34,
                      .inputDy = 60},
    .drawPicture = InterruptionPicture,
    .startAt = {96, 50},
    .runningAt = {96, 50},
    .drawBody = InterruptionBody,
};
