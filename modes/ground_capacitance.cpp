// Capacitance 2 wire & GND: a-b, a-E and b-E, by the method with the short circuit (EN 50289) or
// 2-pole; a stored result may also hold the physical capacitances. Its screen is in screens/.
#include "modes/ground_capacitance.h"

#include "measure/meas_commands.h"
#include "measure/meas_result.h"
#include "measure/run_layouts.h"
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
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/placed_text.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// A compile-time copy of the shared capacitance run layout, so the descriptor below can name its
// record fields as constants; its ab, ae and be records are the ones cleared before a run.
constexpr CapacitanceRunArea kArea = kCapacitanceRunArea;

// The three capacitance pictures of a pair (physical, with short circuit, two-pole).
void PairCapacitances(int32_t x, int32_t y, int32_t image, int32_t first, int32_t second) {
  DrawImage(image, x, y);
  // Each entry is a text, its alignment and its offset from (x, y): the C_M label is centred at
  // x+155 on the top row, the a-E name ends at x+18 and the b-E name starts at x+270, both 42 rows
  // down.
  const PlacedText names[] = {
      {TX_CM, TextAlign::Centred, 155, 0},
      {first, TextAlign::Right, 18, 42},
      {second, TextAlign::Left, 270, 42},
  };
  PutPlacedTexts(names, x, y);
}

void GroundStartPicture(int32_t x, int32_t y) {
  PutInstructionLines(TX_OPEN_THE_FAR_ENDINGS_OF_WIRES, TX_OPEN_FAR_ENDINGS_LINE_2);
  DrawInstrumentBox(x, y);
  DrawImage(258, x, y);
  // Puts B, A and E at x+5 on rows y-10, y+22 and y+51, beside the wires of image 258.
  PutWireLetters(x, y, 5, -10, 22, 51);
  constexpr PlacedText names[] = {
      {TX_C_A_B, TextAlign::Left, 63, 12},
      {TX_C_A_E, TextAlign::Left, 49, 43},
      {TX_C_B_E, TextAlign::Left, 122, 43},
  };
  PutPlacedTexts(names, x, y);
}

// Start, TwoPole and Physical have their own pictures; every other picture, including the
// with-short-circuit one, falls to the default.
void GroundPicture(ModePicture picture, int32_t x, int32_t y) {
  switch (picture) {
    case ModePicture::Start:
      GroundStartPicture(x, y);
      return;
    case ModePicture::TwoPole:
      PairCapacitances(x, y, 279, TX_TWO_POLE_C_AE, TX_TWO_POLE_C_BE);
      return;
    case ModePicture::Physical: {
      // Only the image is snapped to a column, and from x+80; the labels stay at unrounded offsets
      // from x. For example, x = 16 puts the image at column 96.
      DrawImage(280, Column(x + 80), y);
      constexpr PlacedText names[] = {
          {TX_C_A_B, TextAlign::Centred, 145, 8},
          {TX_C_A_E, TextAlign::Right, 106, 46},
          {TX_C_B_E, TextAlign::Left, 180, 46},
      };
      PutPlacedTexts(names, x, y);
      return;
    }
    default:
      PairCapacitances(x, y, 259, TX_C_WIRE_A_E, TX_C_WIRE_B_E);
      // Blanks the full-width row at y = 21 before writing the method's heading there, so nothing
      // drawn earlier on that row shows through.
      FillBox(0, 21, 320, FontHeight(), drawState.background);
      SetCursor(160, 21);
      PutTextCentred(TX_WITH_SHORT_CIRCUIT);
      return;
  }
}

void GroundBody(int32_t) {
  // Variant 2 gives the two-pole picture and 3 the physical one; 1 and any value outside 1..3 give
  // the with-short-circuit picture. (16, 35) is also the descriptor's runningAt position.
  const int16_t variant = MrShort(MR_VARIANT);
  DrawTestFrame(variant == kGroundTwoPole    ? ModePicture::TwoPole
                : variant == kGroundPhysical ? ModePicture::Physical
                                             : ModePicture::WithShortCircuit,
                16, 35);
  // PutCapacitances is handed the variant, and its return value is passed to the footer.
  PutCableFooter(FOOTER_CAPACITANCE_2W_GND, PutCapacitances(variant));
}

void GroundSetup(int16_t variant) {
  constexpr int32_t kMethods[] = {TX_EN_50289_1_5_2001, TX_2_POLE, TX_PHYSICAL};
  // kMethods is indexed by variant - 1, so 1, 2 and 3 give EN 50289, 2-pole and physical. Any
  // other value, such as 0 or 4, takes index 0 and shows EN 50289, which keeps the index inside
  // the array.
  const bool known = variant >= kGroundWithShortCircuit && variant <= kGroundPhysical;
  ParamSet(PAR_METHOD, kMethods[known ? variant - 1 : 0]);
  MarkResultSetting(PAR_METHOD);
}

}  // namespace

// A new run starts in the two-pole variant. Each variantHeadings entry pairs a variant with a key
// text and a heading. unknownLengthRows lists the cable settings that a result without a length is
// shown with.
extern const MeasModeDescriptor kGroundCapacitanceMode = {
    .mode = MM_C2W_GND,
    .title = TX_CAPACITANCE_2_WIRE_AND_GND,
    .helpPage = TX_CAPACITANCE_GND_HELP_PAGE,
    .startVariant = kGroundTwoPole,
    .clearedRunFloats = {kArea.ab.avg[0], kArea.ae.avg[0], kArea.be.avg[0]},
    .preMeasurementKeys = PK_F1,
    .variantHeadings = {{kGroundWithShortCircuit, TX_TWO_POLE_KEY, TX_WITH_SHORT_CIRCUIT_HEADING},
                        {kGroundTwoPole, TX_SHORT, TX_TWO_POLE_CAPACITANCES}},
    .hazardPage = TX_HIGH_CURRENT_PAGE,
    .dischargeOnAbort = true,
    .titleOnResult = true,
    .freshKeys = {.length = true},
    .unknownLengthRows = {{PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL,
                           PAR_MUTUAL_CAPACITANCE, PAR_WIRE_TO_GND_CAPAC}},
    .restoreSetup = GroundSetup,
    .instrumentBox = kBoxLeftOfPair,
    .drawPicture = GroundPicture,
    .startAt = {88, 45},
    .runningAt = {16, 35},
    .drawBody = GroundBody,
};
