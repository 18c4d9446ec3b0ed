/*
 * Runs one earth-fault bridge method from its FaultMethod table. RunBridgeSteps draws the run
 * picture, clears the method's rows, starts the countdown and records what the far ends were asked
 * to be. It then discharges, checks the line voltages and hands each FaultStep to DoStep, stopping
 * at the first negative result. Only when every step finishes does StoreBridgeResults fill the
 * result record, from the method's onLine evaluation or its DemoResults. The runner's overdriven
 * flag is shared: it is cleared before the line check, optionally again after it, and by
 * ST_CLEAR_OVER steps.
 */
#include "modes/bridge_steps.h"

#include <initializer_list>
#include <utility>

#include "host/key_queue.h"
#include "host/lcd.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/run_area.h"
#include "modes/diagrams.h"
#include "results/test_frame.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// Every Discharge call in this file uses this one value: the run start, ST_DISCHARGE steps and the
// far-end prompt.
constexpr int32_t kDischarge = 300;
// Shared by the first countdown and the one started by ST_SECOND_PHASE, so both phases count down
// in the same place.
constexpr int32_t kCountdownX = 190, kCountdownY = 180;

// Full display width and one font height high, so the row cleared depends on the font selected;
// RunBridgeSteps selects font 2 first.
void ClearTextRow(int32_t y) {
  FillBox(0, y, kLcdWidth, FontHeight(), drawState.background);
}

void StartRunCountdown(uint32_t seconds) {
  StartCountdown(TX_TIME_LEFT, seconds, kCountdownX, kCountdownY);
}

// Between the two Küpfmüller phases the far ends are joined (the strap of picture 214). The
// start picture's instruction lines say to open them; here they say to join them, or the user
// would be told the opposite of what the picture shows.
int32_t FarEndPrompt() {
  // Stage 1 redraws the whole start picture, including its "open" instruction lines, which rows
  // 175 and 187 then overwrite.
  DrawKuepfmuellerPicture(14, 40, 60, 1);
  ClearTextRow(175);
  ClearTextRow(187);
  SetCursor(160, 175);
  PutTextCentred(TX_JOIN_THE_FAR_ENDINGS_OF_WIRES);
  SetCursor(160, 187);
  PutTextCentred(TX_JOIN_FAR_ENDINGS_LINE_2);
  DrawImage(214, 256, 72);
  // Blanks the area before DrawInstrumentBox redraws the box at (45, 60).
  FillBox(40, 64, 56, 81, drawState.background);
  DrawInstrumentBox(45, 60);
  ShowPromptLine(kBridgePromptY, TX_CONTINUE_WITH_START_STOP);
  // The discharge comes before the wait for a key, so the user joins the far ends only after it.
  Discharge(kDischarge);
  // Other keys are ignored. START/STOP records the far ends as joined and returns 1 so the steps
  // go on. Esc or Power return kRunEsc, which RunBridgeSteps passes on at once.
  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (k == KeyStartStop) {
      LineFarEndAsked(FarEndAsked::Joined);
      return 1;
    }
    if (k == KeyEsc || k == KeyPower) return kRunEsc;
  }
}

// Only ST_RUN and ST_FAR_END can return anything but 1; every other op acts and returns 1, and an
// unknown op does nothing.
int32_t DoStep(const FaultStep& s) {
  switch (s.op) {
    case ST_RUN:
      return RunIntoRecord(s.command, s.area);
    case ST_LOOP:
      MrSetFloat(MR_RL, s.value);
      break;
    case ST_DISCHARGE:
      Discharge(kDischarge);
      break;
    case ST_NOTE:
      ShowOverdriven();
      break;
    case ST_CLEAR_OVER:
      runner.overdriven = 0;
      break;
    case ST_MARKER:
      MrSetFloat(kKuepfmuellerRunArea.stepMarker, s.value);
      break;
    case ST_FAR_END:
      return FarEndPrompt();
    case ST_SECOND_PHASE:
      // Clears both instruction rows and the prompt row left by FarEndPrompt. The step's value is
      // the new countdown in seconds, for example 30.0 gives 30.
      for (int32_t y : {175, 187, kBridgePromptY}) ClearTextRow(y);
      StartRunCountdown(static_cast<uint32_t>(s.value));
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace

int32_t RunBridgeSteps(const FaultMethod& method) {
  SelectFont(2);
  SetNormalColours();
  DrawModePicture(ModePicture::Running);
  // Each of the five entries that is not 0 is cleared; a 0 entry is skipped and the later entries
  // are still read.
  for (int32_t y : method.clearRows) {
    if (y != 0) ClearTextRow(y);
  }
  StartRunCountdown(method.seconds);
  // Recorded before any step runs; the Küpfmüller far-end step later overwrites it with Joined.
  LineFarEndAsked(method.farEnd);
  runner.overdriven = 0;
  Discharge(kDischarge);
  // A negative result aborts before any step runs, and nothing is stored.
  int32_t r = CheckLineVoltages();
  if (r < 0) return r;
  if (method.overClearedAfter) runner.overdriven = 0;
  for (const FaultStep& step : method.steps) {
    r = DoStep(step);
    if (r < 0) return r;
  }
  // Reached only when every step returned a non-negative result; an aborted run leaves the record
  // as its steps left it.
  StoreBridgeResults(method);
  return 1;
}

void StoreBridgeResults(const FaultMethod& method) {
  if (LineConnected()) {
    const BridgeResults r = method.onLine();
    for (const auto& [field, value] : {std::pair{MR_LXL, r.lxl},
                                       {MR_RL, r.rl},
                                       {MR_RX, r.rx},
                                       {MR_RA, r.ra},
                                       {MR_RB, r.rb},
                                       {MR_FAE, r.faE},
                                       {MR_FBE, r.fbE}})
      MrSetFloat(field, value);
    // Only the line path sets the faulty wire; the demonstration path leaves MR_FAULTY_WIRE as it
    // was.
    MrSetShort(MR_FAULTY_WIRE, r.faultyWire);
    return;
  }
  const DemoResults& d = method.results;
  MrSetFloat(MR_LXL, d.lxl);
  MrSetFloat(MR_RL, d.rl);
  // For a loop-derived demo, rl 10 and lxl 0.4 give half 5, Rx 2 and Ra = Rb = 5.
  const float half = d.rl * 0.5f;
  MrSetFloat(MR_RX, d.fromLoop ? half * d.lxl : d.rx);
  MrSetFloat(MR_RA, d.fromLoop ? half : d.ra);
  MrSetFloat(MR_RB, d.fromLoop ? half : d.rb);
  MrSetFloat(MR_FAE, d.faE);
  MrSetFloat(MR_FBE, d.fbE);
}
