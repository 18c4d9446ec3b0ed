#include "screens/dmm_screens.h"

#include <cstdint>
#include <cstring>

#include "host/clocks.h"
#include "host/key_queue.h"
#include "host/lcd.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/virtual_line.h"
#include "measure/working_data.h"
#include "results/value_display.h"
#include "screens/live_scale.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/editors.h"
#include "ui/fixed_point.h"
#include "ui/font.h"
#include "ui/message_box.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// The simulated values the screens show; the measurement only paces them.
constexpr float kDmmDcVolts = -50.0f;
constexpr float kDmmAcVolts = 15.0f;
constexpr float kDmmLoopOhms = 160.0f;
constexpr float kDmmInsulationOhms = 1.23e8f;
constexpr float kDmmCapacitance = 1.23e-7f;
constexpr int kLoopReadingsPerValue = 12;

// The insulation command: wires b-a for resistance, with the test voltage on.
constexpr MeasCommand kDmmInsulationCommand = MC_B_A_R | MC_INSULATION_VOLTAGE;

constexpr int32_t kLimitMin = 10;
constexpr int32_t kLimitMax = 9999;
constexpr int32_t kLimitX = 103;
constexpr int32_t kToneX = 40;
constexpr int32_t kKeyRowY = 214;

// ESC leaves; so does the power key, whose unwind sequence would bring ESC next anyway.
bool Leaves(KeyCode k) {
  return k == KeyEsc || k == KeyPower;
}

void DrawTitle(int32_t title) {
  ClearScreen();
  SelectFont(2);
  SetNormalColours();
  SetCursor(160, 21);
  PutTextCentred(title);
}

void Centred(int32_t text, int32_t y) {
  SetCursor(160, y);
  PutTextCentred(text);
}

// After START/STOP stopped the measurement: true on a second START/STOP, false when the user
// leaves.
bool WaitForRestart(int32_t promptY) {
  StopMeasurement();
  ShowPromptLine(promptY, TX_START_THE_MEASUREMENT_PROMPT);
  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (k == KeyStartStop) return true;
    if (Leaves(k)) return false;
  }
}

// A DMM loop's last showing of a reading. Showing the same values again draws the same pixels and
// texts in the same rows: while nothing else was drawn over those rows since (the status line
// keeps to its own), it is left out.
struct ShownReading {
  bool shown = false;
  uint32_t value = 0, value2 = 0;  // liveScale.dmmValue and liveScale.dmmValue2, bit for bit
  LcdRows rows{};                  // the rows the showing drew on
};

// A reading's bits (the browser build's library has no std::bit_cast).
uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

template <typename Draw>
void ShowReading(ShownReading& last, Draw draw) {
  const ShownReading now{true, Bits(liveScale.dmmValue), Bits(liveScale.dmmValue2)};
  const LcdRows since = TakeDrawnRows();
  if (last.shown && now.value == last.value && now.value2 == last.value2 && !since.Meet(last.rows))
    return;
  draw();
  last = now;
  last.rows = TakeDrawnRows();
}

// Readings at once from the driver until a key waits; each is followed by one key poll.
template <typename Show>
void ReadUntilKey(Show show) {
  do {
    float reading = 0;
    while (TakeReading(&reading, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) ==
           RR_NOTREADY) {
    }
    show(reading);
  } while (!PollKeys());
}

float LoopLimit() {
  return WorkingFloat(WD_LOOP_LIMIT);
}

bool ToneOn() {
  return WorkingLong(WD_TONE) != 0;
}

void DrawLoopScreen(bool running) {
  DrawTitle(TX_LOOP_RESISTANCE_BETWEEN_A_AND_B);
  Centred(TX_JOIN_THE_FAR_ENDINGS_OF_WIRES, 170);
  Centred(TX_JOIN_FAR_ENDINGS_LINE_2, 182);
  ShowPromptLine(194, running ? TX_MEASURING_IN_PROGRESS : TX_START_THE_MEASUREMENT_PROMPT);
  SetSoftKeyText(2, TX_LIMIT_KEY);
  SetCursor(kLimitX, kKeyRowY);
  PrintLcd("%4.0f", static_cast<double>(LoopLimit()));
  PutText(TX_UNIT_OHM);
  SetSoftKeyText(1, TX_TONE);
  SetCursor(kToneX, kKeyRowY);
  PutTextCentred(ToneOn() ? TX_ON_VALUE : TX_OFF_VALUE);
  ShowLiveScale(LS_DMM_LOOP, 0);
}

// The limit editor starts from the limit as an integer; ENTER without digits keeps the old one.
void EditLoopLimit() {
  float limit = LoopLimit();
  // A limit that no edit could have made (a damaged store) starts the editor at the nearest end.
  if (!(limit >= kLimitMin)) limit = kLimitMin;
  if (limit > kLimitMax) limit = kLimitMax;
  const int32_t edited =
      EditNumber16(static_cast<int32_t>(limit), 0, kLimitMin, kLimitMax, kLimitX, kKeyRowY);
  if (edited >= 0) SetWorkingFloat(WD_LOOP_LIMIT, static_cast<float>(edited));
}

}  // namespace

int DmmVoltageScreen(int16_t) {
  SetMeasMode(MM_DMM);
  for (;;) {
    DrawTitle(TX_AC_DC_VOLTAGE_BETWEEN_A_AND_B);
    Centred(TX_OPEN_THE_FAR_ENDINGS_OF_WIRES, 190);
    Centred(TX_OPEN_FAR_ENDINGS_LINE_2, 202);
    ShowPromptLine(kKeyRowY, TX_MEASURING_IN_PROGRESS);
    SetSoftKeyText(2, TX_SCALE);
    ShowLiveScale(LS_DMM_VOLTAGE, 0);
    StartMeasurement(MC_VABF);
    ShownReading shown;
    do {
      while (PollLiveReading(&liveScale.dmmValue, &liveScale.dmmValue2) != RR_VALID) PollKeys();
      liveScale.dmmValue = FromLineOr(liveScale.dmmValue, kDmmDcVolts);
      liveScale.dmmValue2 = FromLineOr(liveScale.dmmValue2, kDmmAcVolts);
      ShowReading(shown, [] { ShowLiveScale(LS_DMM_VOLTAGE, 1); });
    } while (!PollKeys());

    const KeyCode k = ReadKeyCode();
    if (k == KeyHelp) ShowMessage(0, TX_DMM_VOLTAGE_HELP_PAGE);
    if (k == KeyF2) {
      liveScale.wideScale = !liveScale.wideScale;
    } else if (k == KeyStartStop) {
      if (!WaitForRestart(kKeyRowY)) return 0;
    } else if (Leaves(k)) {
      StopMeasurement();
      return 0;
    }
  }
}

int DmmLoopResistanceScreen(int16_t) {
  SetMeasMode(MM_DMM);
  ParamSet(PAR_INPUT_MODE, TX_NOISE_PROTECTED);
  bool running = true;
  for (;;) {
    DrawLoopScreen(running);
    if (running) {
      StartMeasurement(MC_DMM_LOOP);
      float sum = 0;
      int count = 0;
      ShownReading shown;
      // The value is the mean of twelve readings: the display changes once per twelve.
      ReadUntilKey([&](float reading) {
        liveScale.dmmValue = FromLineOr(reading, kDmmLoopOhms);
        sum += liveScale.dmmValue;
        if (++count == kLoopReadingsPerValue) {
          liveScale.dmmValue = sum / kLoopReadingsPerValue;
          ShowReading(shown, [] { ShowLiveScale(LS_DMM_LOOP, 1); });
          sum = 0;
          count = 0;
        }
      });
    } else {
      StopMeasurement();
    }

    const KeyCode k = ReadKeyCode();
    if (k == KeyHelp) {
      ShowMessage(0, TX_DMM_LOOP_HELP_PAGE);
    } else if (k == KeyF1) {
      SetWorkingLong(WD_TONE, ToneOn() ? 0 : 1);
    } else if (k == KeyF2) {
      EditLoopLimit();
    } else if (k == KeyStartStop) {
      running = !running;
    } else if (Leaves(k)) {
      StopMeasurement();
      return 0;
    }
  }
}

int DmmInsulationScreen(int16_t) {
  SetMeasMode(MM_DMM);
  ParamSet(PAR_INPUT_MODE, TX_HIGH_SENSITIVITY);
  for (;;) {
    DrawTitle(TX_INSULATION_RESISTANCE_BETWEEN_A_AND_B);
    Centred(TX_OPEN_THE_FAR_ENDINGS_OF_WIRES, 170);
    Centred(TX_OPEN_FAR_ENDINGS_LINE_2, 182);
    ShowPromptLine(kKeyRowY, TX_MEASURING_IN_PROGRESS);
    ShowLiveScale(LS_DMM_INSULATION, 0);
    StartMeasurement(kDmmInsulationCommand);
    ShownReading shown;
    ReadUntilKey([&shown](float reading) {
      liveScale.dmmValue = FromLineOr(reading, kDmmInsulationOhms);
      ShowReading(shown, [] { ShowLiveScale(LS_DMM_INSULATION, 1); });
    });

    const KeyCode k = ReadKeyCode();
    if (k == KeyHelp) {
      ShowMessage(0, TX_DMM_INSULATION_HELP_PAGE);
    } else if (k == KeyStartStop) {
      if (!WaitForRestart(kKeyRowY)) return 0;
    } else if (Leaves(k)) {
      StopMeasurement();
      return 0;
    }
  }
}

int DmmCapacitanceScreen(int16_t) {
  SetMeasMode(MM_DMM);
  ParamSet(PAR_INPUT_MODE, TX_NOISE_PROTECTED);
  bool running = true;
  for (;;) {
    DrawTitle(TX_CAPACITANCE_BETWEEN_A_AND_B);
    SelectFont(3);
    PutLabel(140, 90, TX_CM);
    SelectFont(2);
    if (running) {
      ShowPromptLine(kKeyRowY, TX_MEASURING_IN_PROGRESS);
      StartMeasurement(MC_B_A_LA);
      ShownReading shown;
      ReadUntilKey([&shown](float reading) {
        liveScale.dmmValue = FromLineOr(reading, kDmmCapacitance);
        ShowReading(shown, [] {
          SelectFont(3);
          PutLabel(140, 90, TX_CM);
          PutLimitedValue(liveScale.dmmValue, TX_UNIT_F, 1e-10f, 1e-4f, 3);
          PrintLcd("   ");
          SelectFont(2);
        });
      });
    } else {
      StopMeasurement();
      ShowPromptLine(kKeyRowY, TX_START_THE_MEASUREMENT_PROMPT);
    }

    const KeyCode k = ReadKeyCode();
    if (k == KeyHelp) {
      ShowMessage(0, TX_DMM_CAPACITANCE_HELP_PAGE);
    } else if (k == KeyStartStop) {
      running = !running;
    } else if (Leaves(k)) {
      StopMeasurement();
      return 0;
    }
  }
}

int SelfCalibrationScreen(int16_t) {
  ClearScreen();
  SelectFont(2);
  SetNormalColours();
  Centred(TX_CALIBRATION, 110);
  Centred(TX_MEASURING_PLEASE_WAIT, 192);
  SleepMs(2000);
  return 0;
}
