#include "measure/meas_runner.h"

#include "host/clocks.h"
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

RunnerRecord runner;

namespace {

constexpr int kSettlingReadings = 2;
constexpr int kAveragedReadings = 2;
constexpr int32_t kDischargeAfterAbort = 300;

// Modes whose hazard is a high current in the A-B wires rather than a voltage on the line.
constexpr int16_t kHighCurrentModes[] = {
    MM_INSULATION, MM_C2W, MM_C2W_GND, MM_CBALANCE, MM_MURRAY, MM_KUEPFMUELLER, MM_INTERRUPTION};

// Prompt colours by text: measuring in one colour, instructions in another.
struct PromptColour {
  int32_t text;
  int32_t colour;
};
constexpr PromptColour kPromptColours[] = {
    {TX_MEASURING, 3},
    {TX_MEASURING_IN_PROGRESS, 3},
    {TX_START_THE_MEASUREMENT_PROMPT, 2},
    {TX_MEASURING_PLEASE_WAIT, 2},
    {TX_CONTINUE_WITH_START_STOP, 2},
    {TX_START_WITH_ENTER_PROMPT, 2},
};

// Which soft keys a mode offers before its measurement, and which of them end the wait.
enum : uint8_t {
  PK_ACDC = 1,  // F2 AC/DC returns 66
  PK_MODE = 2,  // F3 MODE toggles the input mode, returns 67
  PK_F2 = 4,    // F2 returns 66 without a label
  PK_F1 = 8,    // F1 returns 65
  PK_F3 = 16,   // F3 returns 67
};
struct PreKeys {
  int16_t mode;
  uint8_t keys;
};
constexpr PreKeys kPreKeys[] = {
    {MM_RDIFF, PK_MODE},
    {MM_INSULATION, PK_F1 | PK_F3},
    {MM_C2W_GND, PK_F1},
    {MM_CBALANCE, PK_MODE},
    {MM_MURRAY, PK_ACDC | PK_MODE},
    {MM_KUEPFMUELLER, PK_ACDC | PK_MODE},
    {MM_INTERRUPTION, PK_MODE | PK_F2},
    {MM_THREE_POINT, PK_ACDC | PK_MODE},
};

// The headings of the two capacitance variants of mode 110: soft key 1 and the line under the
// title.
struct VariantHeading {
  int16_t variant;
  int32_t softKey;
  int32_t heading;
};
constexpr VariantHeading kVariantHeadings[] = {
    {1, TX_TWO_POLE_KEY, TX_WITH_SHORT_CIRCUIT_HEADING},
    {2, TX_SHORT, TX_TWO_POLE_CAPACITANCES},
};

uint8_t PreKeysOf(int16_t mode) {
  for (const PreKeys& p : kPreKeys) {
    if (p.mode == mode) return p.keys;
  }
  return 0;
}

void ClearRow(int32_t y) {
  RoleBox(0, y, 320, FontHeight(), 0);
}

void PrintSeconds(uint32_t seconds) {
  SetCursor(runner.countdown.x, runner.countdown.y);
  PrintLcd("%3lds", static_cast<long>(seconds));
}

}  // namespace

int32_t RunMeasurement(MeasCommand command) {
  return RunMeasurement(command, RunOutputs{});
}

int32_t RunMeasurement(MeasCommand command, const RunOutputs& outputs) {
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
    if (settling > 0 && delivered) {
      --settling;
      r = RR_NOTREADY;
    }
    if (r == RR_OVERDRIVEN) runner.overdriven |= 1;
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
        r = -key;
        if (CurrentMeasMode() != MM_INSULATION) Discharge(kDischargeAfterAbort);
      }
    }
    if (r != 0) return r;
  }

  for (int i = 0; i < 6; ++i) {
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
    PutTextRight(label);
  }
  if (seconds != 0) {
    c.y = y;
    c.total = seconds;
    c.x = x;
    c.startTick = GetTicks();
    c.elapsed = 0;
  } else {
    c.total = 0;
    c.x = -1;
    c.startTick = 0;
  }
}

void UpdateCountdown() {
  CountdownRecord& c = runner.countdown;
  if (c.x < 0) return;
  if (c.elapsed == 0) {
    PrintSeconds(c.total);
    PollKeys();
    c.elapsed = 1;
    return;
  }
  c.elapsed = (GetTicks() - c.startTick) / 100;
  if (c.elapsed == c.lastDrawn) return;
  if (c.elapsed < c.total) PrintSeconds(c.total - c.elapsed);
  c.lastDrawn = c.elapsed;
  PollKeys();
}

void ShowHazardPage() {
  StopMeasurement();
  ClearScreen();
  int32_t page = TX_EXCESSIVE_VOLTAGE_PAGE;
  for (int16_t mode : kHighCurrentModes) {
    if (mode == CurrentMeasMode()) page = TX_HIGH_CURRENT_PAGE;
  }
  RenderPage(static_cast<int16_t>(page));
  while (ReadKeyCode() != KeyEsc) {
  }
}

void ShowOverdriven() {
  if (runner.overdriven == 0) return;
  MrSetShort(MR_FLAGS, static_cast<int16_t>(MrShort(MR_FLAGS) | MRF_OVERDRIVEN));
  ClearRow(runner.countdown.y);
  SetCursor(10, runner.countdown.y);
  PutText(TX_OVERDRIVEN);
}

void ShowPromptLine(int32_t y, int32_t text) {
  SetNormalColours();
  for (const PromptColour& p : kPromptColours) {
    if (p.text == text) drawState.foreground = p.colour;
  }
  ClearRow(y);
  SetCursor(160, y);
  PutTextCentred(text);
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
    float dc = MrFloat(check.dc), ac = MrFloat(check.ac);
    RunOutputs outputs{};
    outputs.avg[0] = &dc;
    outputs.avg[1] = &ac;
    int32_t r = RunMeasurement(check.command, outputs);
    MrSetFloat(check.dc, dc);
    MrSetFloat(check.ac, ac);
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
  const int16_t mode = CurrentMeasMode();
  const uint8_t keys = PreKeysOf(mode);
  if (mode == MM_C2W_GND) {
    for (const VariantHeading& v : kVariantHeadings) {
      if (v.variant != MrShort(MR_VARIANT)) continue;
      SetSoftKeyText(1, static_cast<int16_t>(v.softKey));
      SetCursor(160, 22);
      PutTextCentred(v.heading);
    }
  }
  if (keys & PK_ACDC) SetSoftKeyText(2, TX_AC_DC);
  if (keys & PK_MODE) SetSoftKeyText(3, TX_MODE_KEY);

  for (;;) {
    KeyCode key = ReadKeyCode();
    if (key == KeyHelp) {
      ShowModeHelp();
      return KeyHelp;
    }
    if (key == KeyF2 && (keys & PK_ACDC)) return KeyF2;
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
  runner.countdown.x = -1;
}
