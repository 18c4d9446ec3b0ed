// Mutual capacitance of a pair, 2 wire: one run between a and b with the far ends open.
#include "measure/meas_commands.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/run_area.h"
#include "measure/virtual_line.h"
#include "modes/diagrams.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "results/cable_footer.h"
#include "results/test_frame.h"
#include "results/value_display.h"
#include "settings/param_ids.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/image.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// The same capacitance layout as 2 wire & GND, and the same three records are cleared before a
// run.
constexpr CapacitanceRunArea kArea = kCapacitanceRunArea;

void MutualPicture(ModePicture picture, int32_t x, int32_t y) {
  // Every picture other than the start one reuses image 259. Two absolute 100-wide boxes blank its
  // left and right parts, leaving only the centred C_M label.
  if (picture != ModePicture::Start) {
    DrawImage(259, x, y);
    FillBox(0, y, 100, 100, drawState.background);
    FillBox(200, y, 100, 100, drawState.background);
    SetCursor(x + 155, y);
    PutTextCentred(TX_CM);
    return;
  }
  DrawInstrumentBox(x, y);
  DrawImage(257, x, y);
  // The letters go at x+5 on rows y-12, y+20 and y+49, beside image 257.
  PutWireLetters(x, y, 5, -12, 20, 49);
  SetCursor(x + 78, y + 13);
  PutText(TX_CM);
  PutInstructionLines(TX_OPEN_THE_FAR_ENDINGS_OF_WIRES, TX_OPEN_FAR_ENDINGS_LINE_2);
}

void MutualBody(int32_t) {
  // (0, 40) matches the descriptor's runningAt position.
  DrawTestFrame(ModePicture::Result, 0, 40);
  // Variant 1 is passed, and PutCapacitances's return goes to the footer.
  PutCableFooter(FOOTER_MUTUAL_CAPACITANCE, PutCapacitances(1));
}

int32_t MutualRuns() {
  // A single a-b run. A negative return ends the sequence before MR_C_AB is written.
  const int32_t r = RunIntoRecord(MC_B_A_LA, kArea.ab);
  if (r < 0) return r;
  ShowOverdriven();
  // MR_C_AB gets the ab average or kDemoMutualFarads, 1.015e-7 F (101.5 nF), whichever FromLineOr
  // picks.
  MrSetFloat(MR_C_AB, FromLineOr(MrFloat(kArea.ab.avg[0]), kDemoMutualFarads));
  return 1;
}

}  // namespace

// A four-second countdown is shown at (190, 180) while MutualRuns works.
extern const MeasModeDescriptor kMutualCapacitanceMode = {
    .mode = MM_C2W,
    .title = TX_MUTUAL_CAPACITANCE_2_WIRE,
    .helpPage = TX_MUTUAL_CAPACITANCE_HELP_PAGE,
    .clearedRunFloats = {kArea.ab.avg[0], kArea.ae.avg[0], kArea.be.avg[0]},
    .hazardPage = TX_HIGH_CURRENT_PAGE,
    .dischargeOnAbort = true,
    .freshKeys = {.length = true, .cableLibrary = true},
    .unknownLengthRows = {{PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL,
                           PAR_MUTUAL_CAPACITANCE}},
    .instrumentBox = kBoxLeftOfPair,
    .drawPicture = MutualPicture,
    .startAt = {88, 45},
    .runningAt = {0, 40},
    .drawBody = MutualBody,
    .countdown = {.seconds = 4, .x = 190, .y = 180},
    .runs = MutualRuns,
};
