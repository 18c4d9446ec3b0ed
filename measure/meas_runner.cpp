/*
 * Runs measurement commands through the driver and handles the screen and key handling around
 * them. RunMeasurement starts a command and polls TakeReading. It drops the first two delivered
 * readings, sums the next two and writes the averages through the caller's pointers only once the
 * run completes. ESC, START/STOP or a hazard reading ends a run early. The global runner record is
 * shared by these functions: UpdateCountdown is called on every polling step and redraws the
 * seconds, and ShowOverdriven reads the flag that counted overdriven readings set.
 * ResetRunnerState must leave countdown.x at -1, or the first update would draw at column 0.
 */
#include "measure/meas_runner.h"

#include "host/clocks.h"
#include "measure/meas_modes.h"
#include "measure/meas_result.h"
#include "measure/virtual_line.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/page.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

// The countdown position and timing, and the overdriven bit, shared by every function below.
RunnerRecord runner;

namespace {

constexpr int kSettlingReadings = 2;
constexpr int kAveragedReadings = 2;
// Passed to Discharge when a run is aborted in a mode whose descriptor asks for it, or when there
// is no descriptor.
constexpr int32_t kDischargeAfterAbort = 300;

// Prompt colours by text: measuring in one colour, instructions in another.
struct PromptColour {
  int32_t text;
  int32_t colour;
};
// Texts not listed here keep the normal foreground colour.
constexpr PromptColour kPromptColours[] = {
    {TX_MEASURING, 3},
    {TX_MEASURING_IN_PROGRESS, 3},
    {TX_START_THE_MEASUREMENT_PROMPT, 2},
    {TX_MEASURING_PLEASE_WAIT, 2},
    {TX_CONTINUE_WITH_START_STOP, 2},
    {TX_START_WITH_ENTER_PROMPT, 2},
};

// Stands in for a mode's headings when there is no descriptor; both entries have variant 0, so
// PreMeasurementKeys skips them.
constexpr ModeVariantHeading kNoHeadings[2] = {};

void ClearRow(int32_t y) {
  // Blanks a band 320 pixels wide and one font height tall, starting at column 0.
  RoleBox(0, y, 320, FontHeight(), 0);
}

void PrintSeconds(uint32_t seconds) {
  SetCursor(runner.countdown.x, runner.countdown.y);
  // The seconds are right-aligned in three characters, so 28 prints as " 28s".
  PrintLcd("%3lds", static_cast<long>(seconds));
}

}  // namespace

int32_t RunMeasurement(MeasCommand command) {
  // Runs with no outputs: the readings are taken and discarded.
  return RunMeasurement(command, RunOutputs{});
}

int32_t RunMeasurement(MeasCommand command, const RunOutputs& outputs) {
  // Only the first six values of a reading are summed; the seventh is kept only from the last
  // reading.
  float sums[6] = {};
  float slots[7] = {};
  int16_t used = 0;
  int16_t overCount = 0;
  int settling = kSettlingReadings;

  UpdateCountdown();
  StartMeasurement(command);
  int32_t r = 0;
  for (;;) {
    UpdateCountdown();
    r = TakeReading(&slots[0], &slots[1], &slots[2], &slots[3], &slots[4], &slots[5], &slots[6]);
    const bool delivered = r == RR_VALID || r == RR_OVERDRIVEN;
    // The first two delivered readings become not-ready. This happens before the overdriven check,
    // so settling readings are neither counted nor marked as overdriven.
    if (settling > 0 && delivered) {
      --settling;
      r = RR_NOTREADY;
    }
    if (r == RR_OVERDRIVEN) runner.overdriven |= 1;
    // For example, counted values 2.0 and 3.0 sum to 5.0, and after two readings the average is
    // 2.5. On the second counted reading the loop breaks with r still valid or overdriven, and
    // that becomes the return value.
    if (r == RR_VALID || r == RR_OVERDRIVEN) {
      ++used;
      for (int i = 0; i < 6; ++i) sums[i] += slots[i];
      if (r == RR_OVERDRIVEN) ++overCount;
      if (used >= kAveragedReadings) break;
      r = RR_NOTREADY;
    }
    if (r == RR_HAZARD) {
      ShowHazardPage();
      return kRunEsc;
    }
    if (PollKeys()) {
      KeyCode key = ReadKeyCode();
      if (key == KeyEsc || key == KeyStartStop) {
        // The negated key code is the abort result. Any other key is read and dropped, and the run
        // goes on.
        r = -key;
        const MeasModeDescriptor* d = CurrentModeDescriptor();
        if (d == nullptr || d->dischargeOnAbort) Discharge(kDischargeAfterAbort);
      }
    }
    // Any result still non-zero here, an abort or a result the checks above did not take, ends the
    // run without writing the outputs.
    if (r != 0) return r;
  }

  for (int i = 0; i < 6; ++i) {
    // The outputs are written only after a completed run, so callers can seed them with values
    // that must survive an abort.
    if (outputs.avg[i] != nullptr) *outputs.avg[i] = sums[i] / used;
  }
  if (outputs.last6 != nullptr) *outputs.last6 = slots[6];
  if (outputs.used != nullptr) *outputs.used = used;
  if (outputs.overCount != nullptr) *outputs.overCount = overCount;
  return r;
}

void StartCountdown(int32_t label, uint32_t seconds, int32_t x, int32_t y) {
  CountdownRecord& c = runner.countdown;
  if (label != 0) {
    SetCursor(x, y);
    // The label is printed right-aligned so that it ends at (x, y), where the seconds are then
    // drawn.
    PutTextRight(label);
  }
  if (seconds != 0) {
    c.y = y;
    c.total = seconds;
    c.x = x;
    c.startTick = GetTicks();
    // An elapsed value of 0 makes the next UpdateCountdown draw the full total first; lastDrawn is
    // deliberately not reset.
    c.elapsed = 0;
  } else {
    c.total = 0;
    // An x of -1 makes UpdateCountdown return at once.
    c.x = -1;
    c.startTick = 0;
  }
}

void UpdateCountdown() {
  CountdownRecord& c = runner.countdown;
  if (c.x < 0) return;
  // The first call after a start prints the total, and elapsed 1 marks it as drawn. If a later
  // call finds less than 100 ticks have passed, elapsed is 0 again and the total is printed again.
  if (c.elapsed == 0) {
    PrintSeconds(c.total);
    PollKeys();
    c.elapsed = 1;
    return;
  }
  // For example, with a total of 28 and 512 ticks since the start, elapsed is 5 and 23s is shown.
  // Nothing is redrawn until the whole-second count changes, and nothing is printed once it
  // reaches the total.
  c.elapsed = (GetTicks() - c.startTick) / 100;
  if (c.elapsed == c.lastDrawn) return;
  if (c.elapsed < c.total) PrintSeconds(c.total - c.elapsed);
  c.lastDrawn = c.elapsed;
  PollKeys();
}

void ShowHazardPage() {
  // The measurement is stopped before the page replaces the screen. The wait then accepts only
  // ESC, and RunMeasurement returns kRunEsc after it.
  StopMeasurement();
  ClearScreen();
  const MeasModeDescriptor* d = CurrentModeDescriptor();
  RenderPage(static_cast<int16_t>(d != nullptr ? d->hazardPage : TX_EXCESSIVE_VOLTAGE_PAGE));
  while (ReadKeyCode() != KeyEsc) {
  }
}

void ShowOverdriven() {
  if (runner.overdriven == 0) return;
  // The overdriven bit is ORed in, so the other flag bits are kept.
  MrSetShort(MR_FLAGS, static_cast<int16_t>(MrShort(MR_FLAGS) | MRF_OVERDRIVEN));
  // The mark replaces whatever was on the countdown row.
  ClearRow(runner.countdown.y);
  SetCursor(10, runner.countdown.y);
  PutText(TX_OVERDRIVEN);
}

void ShowPromptLine(int32_t y, int32_t text) {
  SetNormalColours();
  for (const PromptColour& p : kPromptColours) {
    // Normal colours are set first, so only a listed text changes the foreground.
    if (p.text == text) drawState.foreground = p.colour;
  }
  ClearRow(y);
  SetCursor(160, y);
  PutTextCentred(text);
  // Restored afterwards so later drawing is not tinted.
  SetNormalColours();
}

int32_t CheckLineVoltages() {
  struct Check {
    MeasCommand command;
    int32_t dc, ac;
    float fixedDc, fixedAc;
  };
  static constexpr Check kChecks[] = {
      {MC_VAB, MR_VDC_AB, MR_VAC_AB, 1.0f, 0.1f},
      {MC_VAE, MR_VDC_AE, MR_VAC_AE, 2.0f, 0.2f},
      {MC_VBE, MR_VDC_BE, MR_VAC_BE, 3.0f, 0.3f},
  };
  int32_t result = 1;
  for (const Check& check : kChecks) {
    // Seeded from the record, because an aborted run leaves these unwritten and the write-back
    // below then stores the old values unchanged.
    float dc = MrFloat(check.dc), ac = MrFloat(check.ac);
    RunOutputs outputs{};
    outputs.avg[0] = &dc;
    outputs.avg[1] = &ac;
    int32_t r = RunMeasurement(check.command, outputs);
    MrSetFloat(check.dc, dc);
    MrSetFloat(check.ac, ac);
    // An abort skips the remaining checks and the fixed values. A result of 2, meaning an
    // overdriven reading, is kept even when later checks return 1.
    if (r < 0) return r;
    if (r == 2) result = 2;
  }
  // On a virtual line the check keeps what it read; otherwise the demonstration values stand.
  if (LineConnected()) return result;
  for (const Check& check : kChecks) {
    MrSetFloat(check.dc, check.fixedDc);
    MrSetFloat(check.ac, check.fixedAc);
  }
  return result;
}

KeyCode PreMeasurementKeys(TrialSave& trialSave) {
  const MeasModeDescriptor* d = CurrentModeDescriptor();
  const uint8_t keys = d != nullptr ? d->preMeasurementKeys : 0;
  // Only entries whose variant is non-zero and equals the record's variant draw a heading and
  // label soft key 1.
  for (const ModeVariantHeading& v : d != nullptr ? d->variantHeadings : kNoHeadings) {
    if (v.variant == 0 || v.variant != MrShort(MR_VARIANT)) continue;
    SetSoftKeyText(1, static_cast<int16_t>(v.softKey));
    SetCursor(160, 22);
    PutTextCentred(v.heading);
  }
  if (keys & PK_ACDC) SetSoftKeyText(2, TX_AC_DC);
  if (keys & PK_MODE) SetSoftKeyText(3, TX_MODE_KEY);

  for (;;) {
    // Keys that are not enabled for the mode are read and ignored, and the wait goes on.
    KeyCode key = ReadKeyCode();
    if (key == KeyHelp) {
      ShowModeHelp();
      return KeyHelp;
    }
    if (key == KeyF2 && (keys & PK_ACDC)) return KeyF2;
    // MODE is tested before the plain F3 flag, so a mode with both flags gets the toggle. Any
    // input mode other than noise-protected becomes noise-protected, and noise-protected becomes
    // high-sensitivity.
    if (key == KeyF3 && (keys & PK_MODE)) {
      int16_t input = MrShort(MR_INPUT_MODE);
      MrSetShort(MR_INPUT_MODE,
                 input == kInputNoiseProtected ? kInputHighSensitivity : kInputNoiseProtected);
      return KeyF3;
    }
    if (key == KeyEsc) return KeyEsc;
    if (key == KeyF2 && (keys & PK_F2)) return KeyF2;
    if ((key == KeyF1 && (keys & PK_F1)) || (key == KeyF3 && (keys & PK_F3))) return key;
    if (key == KeyStartStop) {
      // A refusal returns before ParamSet, so the stored input-mode parameter stays as it was.
      if (trialSave(1) == 0) return KeyEsc;
      ParamSet(PAR_INPUT_MODE, MrShort(MR_INPUT_MODE) == kInputNoiseProtected
                                   ? TX_NOISE_PROTECTED
                                   : TX_HIGH_SENSITIVITY);
      return KeyStartStop;
    }
  }
}

void ResetRunnerState() {
  runner = {};
  // A zeroed record would have x 0, which counts as an active countdown.
  runner.countdown.x = -1;
}
