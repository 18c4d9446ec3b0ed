// Insulation resistance of a pair at 100, 250 or 500 V in the 300 MΩ or 10 GΩ range: the
// insulation screen (screens/) runs it; here its pictures, result and settings.
#include "measure/meas_commands.h"
#include "measure/meas_result.h"
#include "measure/run_layouts.h"
#include "modes/diagrams.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "results/cable_footer.h"
#include "results/result_setup.h"
#include "results/show_result.h"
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
#include "ui/screen_frame.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// A compile-time copy of the insulation run layout, whose volts, range and six first/second
// records are read below and cleared in the descriptor.
constexpr InsulationRunArea kArea = kInsulationRunArea;

void InsulationPicture(ModePicture picture, int32_t x, int32_t y) {
  // The start picture draws its image and instrument box at fixed coordinates; only the wire
  // letters follow (x, y), at x-3 on rows y, y+32 and y+64.
  if (picture == ModePicture::Start) {
    DrawImage(227, 32, 55);
    DrawInstrumentBox(37, 55);
    PutWireLetters(x, y, -3, 0, 32, 64);
    return;
  }
  // Only the result and two-pole pictures draw anything more; any other picture, such as the
  // running one, adds nothing here.
  if (picture != ModePicture::Result && picture != ModePicture::TwoPole) return;
  // The result picture carries the test's full name in place of the short title.
  FillBox(0, 9, 320, FontHeight(), drawState.background);
  SetCursor(160, 9);
  PutTextCentred(TX_INSULATION_RESISTANCE_TITLE);
  const bool twoPole = picture == ModePicture::TwoPole;
  // Both pictures share the label layout: only the image (278 or 265) and the a-E and b-E names
  // change with twoPole.
  DrawImage(twoPole ? 278 : 265, Column(x), y);
  const PlacedText names[] = {
      {TX_R_ISO, TextAlign::Left, 150, 0},
      {twoPole ? TX_TWO_POLE_R_AE : TX_R_WIRE_A_E, TextAlign::Right, 18, 44},
      {twoPole ? TX_TWO_POLE_R_BE : TX_R_WIRE_B_E, TextAlign::Left, 270, 44},
  };
  PutPlacedTexts(names, x, y);
}

void InsulationBody(int32_t view) {
  // Variant 0, the EN 50289 method, shows the result picture, and any other variant shows the
  // two-pole one, so a run in startVariant 1 is drawn as two-pole.
  DrawTestFrame(MrShort(MR_VARIANT) == 0 ? ModePicture::Result : ModePicture::TwoPole, 16, 30);
  const int16_t volts = MrShort(kArea.volts);
  // The warning appears only on a full redraw and only above 100 V, so at 250 or 500 V. The number
  // is then printed in colour 2 and image 10 is added, while SetNormalColours makes sure the unit
  // is printed in the normal colour.
  const bool warn = view == RV_REDRAW && volts > 100;
  SetCursor(103, 35);
  if (warn) drawState.foreground = 2;
  PrintLcd("%d", volts);
  SetNormalColours();
  PutText(TX_UNIT_V);
  if (warn) DrawImage(10, 5, 15);
  // PutInsulation is given the top of the range: 1e10 Ω for 10 GΩ and 3e8 Ω for 300 MΩ. Any other
  // range value is treated as 300 MΩ.
  PutInsulation(MrShort(kArea.range) == kInsulationRange10G ? 1e10f : 3e8f);
  // When beFirst holds a value, the footer is shown and the disturbing voltages follow. Without
  // that value, the footer appears only when the record has a length.
  const bool fifthRun = !IsNoValue(MrFloat(kArea.beFirst.avg[0]));
  if (fifthRun || !IsNoValue(MrFloat(MR_LENGTH))) PutCableFooter(FOOTER_LENGTH_ONLY, 1);
  if (fifthRun) PutDisturbingVoltages(0);
}

void InsulationSetup(int16_t variant) {
  ParamSet(PAR_METHOD, variant == 0 ? TX_EN_50289_1_5_2001 : TX_2_POLE);
  const int16_t volts = MrShort(kArea.volts);
  // Exactly 500 or 250 map to their own texts; anything else, including an unexpected value, is
  // restored as 100 V.
  ParamSet(PAR_VOLTAGE, volts == 500 ? TX_500_V : volts == 250 ? TX_250_V : TX_100_V);
  MarkResultSetting(PAR_VOLTAGE);
  ParamSet(PAR_RANGE, MrShort(kArea.range) == kInsulationRange10G ? TX_10_GOHM : TX_300_MOHM);
  MarkResultSetting(PAR_RANGE);
}

}  // namespace

// The 2-pole variant (1, the one it runs; 0 is the EN 50289 method of a stored result) has a
// help page of its own.
extern const MeasModeDescriptor kInsulationMode = {
    .mode = MM_INSULATION,
    .title = TX_INSULATION_RESISTANCE,
    .helpPage = TX_INSULATION_3_POLE_HELP_PAGE,
    .twoPoleHelpPage = TX_INSULATION_HELP_PAGE,
    .startVariant = 1,
    .clearedRunFloats = {kArea.abSecond.avg[0], kArea.abFirst.avg[0], kArea.aeSecond.avg[0],
                         kArea.aeFirst.avg[0], kArea.beSecond.avg[0], kArea.beFirst.avg[0]},
    .preMeasurementKeys = PK_F1 | PK_F3,
    .hazardPage = TX_HIGH_CURRENT_PAGE,
    .dischargeOnAbort = false,
    .freshKeys = {.length = true},
    .restoreSetup = InsulationSetup,
    .instrumentBox = {.boxDx = -14, .boxDy = 0, .height = 80, .nameDx = 18, .nameDy = 12},
    .drawPicture = InsulationPicture,
    .startAt = {96, 50},
    .drawBody = InsulationBody,
};
