#include "screens/insulation_screen.h"

#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "measure/run_area.h"
#include "measure/virtual_line.h"
#include "results/result_memory.h"
#include "results/result_save.h"
#include "results/show_result.h"
#include "results/test_frame.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// The test voltages and their command bits; the F1 toggle reaches the first two.
struct TestVoltage {
  int16_t volts;
  MeasCommand bits;
};
constexpr TestVoltage kTestVoltages[] = {
    {100, 0u << kMcVoltageShift},
    {250, 1u << kMcVoltageShift},
    {500, 2u << kMcVoltageShift},
};
constexpr int kToggledVoltages = 2;

constexpr int16_t kTwoPoleVariant = 1;
constexpr int32_t kHighVolts = 250;  // and above: drawn in the warning colour with the sign
constexpr int32_t kWarningColour = 2;
constexpr int32_t kHighVoltagePicture = 10;
constexpr int32_t kInsulationPicture = 282;

constexpr int32_t kStartPromptY = 195;
constexpr int32_t kKeyRowY = 214;
constexpr int32_t kCountdownX = 190, kCountdownY = 180;
constexpr uint32_t kSeconds300M = 69, kSeconds10G = 126;
constexpr int32_t kDischargeBeforeRuns = 1000;
constexpr int32_t kDischargeAfterPair = 3000;

// Each wire pair is measured by two runs: the first with the first-of-pair bit, both with the
// test voltage on. Where their outputs go, and what the demonstration writes after the pair.
struct FloatWrite {
  int16_t offset;
  float value;
  int16_t onLine = 0;  // on a virtual line: the field whose reading is written instead (0: none)
};
struct InsulationPair {
  MeasCommand wires;
  RunSlots first, second;
  FloatWrite results[3];
};
constexpr InsulationRunArea kArea = kInsulationRunArea;
constexpr InsulationPair kPairs[] = {
    {MC_E_AB_R,
     kArea.abFirst,
     kArea.abSecond,
     {{MR_RISO, 5.0e8f, kArea.abSecond.avg[0]},
      {kArea.abSecond.avg[0], 0.5f},
      {kArea.abFirst.avg[0], 0.5f}}},
    {MC_EB_A_R,
     kArea.aeFirst,
     kArea.aeSecond,
     {{MR_R_AE, 5.0e8f, kArea.aeSecond.avg[0]}, {kArea.aeFirst.avg[0], -1.0f}}},
    {MC_EA_B_R, kArea.beFirst, kArea.beSecond, {}},
};
constexpr FloatWrite kFinalResults[] = {
    {MR_R_BE, 5.0e8f, kArea.beSecond.avg[0]},
    {kArea.beFirst.avg[0], 7.0f},
    {MR_VDC_AB, 0.5f, MR_VDC_AB},
    {kArea.abFirst.avg[0], 0.0f},
    {kArea.aeFirst.avg[0], 6.0f},
};

void ClearRow(int32_t y) {
  RoleBox(0, y, 320, FontHeight(), 0);
}

int16_t Range() {
  return MrShort(kArea.range);
}

void DrawStartScreen(int32_t volts) {
  DrawTestFrame(ModePicture::Start);
  SetCursor(160, 9);
  PutTextCentred(TX_INSULATION_RESISTANCE_TITLE);
  ShowPromptLine(kStartPromptY, TX_START_THE_MEASUREMENT_PROMPT);
  SetCursor(160, 160);
  PutTextCentred(TX_OPEN_THE_FAR_ENDINGS_OF_WIRES);
  SetCursor(160, 172);
  PutTextCentred(TX_OPEN_FAR_ENDINGS_LINE_2);
  // The start frame ends with the bottom prompt; this screen has its prompt higher and puts the
  // test voltage and the range on that row.
  ClearRow(kKeyRowY);
  SetSoftKeyText(1, TX_VOLTAGE);
  SetSoftKeyText(3, TX_RANGE);
  SetCursor(198, kKeyRowY);
  PutTextCentred(Range() == kInsulationRange10G ? TX_10G : TX_300M);
  if (volts >= kHighVolts) drawState.foreground = kWarningColour;
  SetCursor(27, kKeyRowY);
  PrintLcd("%d", volts);
  PutText(TX_UNIT_V);
  SetNormalColours();
  DrawImage(kInsulationPicture, 130, 66);
  if (volts >= kHighVolts) DrawImage(kHighVoltagePicture, 5, 15);
}

void WriteFloats(const FloatWrite* writes, int count) {
  for (int i = 0; i < count; ++i) {
    const FloatWrite& w = writes[i];
    if (w.offset == 0) continue;
    MrSetFloat(w.offset, w.onLine != 0 ? FromLineOr(MrFloat(w.onLine), w.value) : w.value);
  }
}

// The line check and the three pairs of runs: 1, or the abort of a run.
int32_t InsulationRuns() {
  int32_t r = CheckLineVoltages();
  if (r < 0) return r;
  Discharge(kDischargeBeforeRuns);
  runner.overdriven = 0;
  const int32_t volts = MrShort(kArea.volts);
  const int32_t range = Range();
  for (const InsulationPair& pair : kPairs) {
    const MeasCommand base = pair.wires | MC_INSULATION_VOLTAGE;
    r = RunIntoRecord(InsulationCommand(volts, range, base | MC_FIRST_OF_PAIR), pair.first);
    if (r < 0) return r;
    r = RunIntoRecord(InsulationCommand(volts, range, base), pair.second);
    if (r < 0) return r;
    Discharge(kDischargeAfterPair);
    ShowOverdriven();
    WriteFloats(pair.results, 3);
    runner.overdriven = 0;
  }
  ClearRow(130);
  StartCountdown(0, 0, 0, 0);
  WriteFloats(kFinalResults, sizeof kFinalResults / sizeof kFinalResults[0]);
  return 1;
}

}  // namespace

MeasCommand InsulationCommand(int32_t volts, int32_t rangeSelector, MeasCommand base) {
  MeasCommand bits = 0;
  for (const TestVoltage& v : kTestVoltages) {
    if (v.volts == volts) bits = v.bits;
  }
  return bits | base | (rangeSelector == kInsulationRange10G ? MC_HIGH_RANGE : 0u);
}

int InsulationResistanceTest(int16_t) {
  SetMeasMode(MM_INSULATION);
  int voltage = 0;  // index into kTestVoltages, 100 V on every visit
  MrSetShort(kArea.range, kInsulationRange300M);
  for (;;) {
    ClearResults();
    MrSetShort(MR_VARIANT, kTwoPoleVariant);
    StartCountdown(0, 0, 0, 0);

    KeyCode key;
    for (;;) {
      DrawStartScreen(kTestVoltages[voltage].volts);
      key = PreMeasurementKeys(ResultSave);
      if (key == KeyF1) {
        voltage = (voltage + 1) % kToggledVoltages;
      } else if (key == KeyF3) {
        MrSetShort(kArea.range,
                   Range() == kInsulationRange10G ? kInsulationRange300M : kInsulationRange10G);
      } else if (key != KeyHelp) {
        break;
      }
    }
    if (key == KeyEsc) {
      StopMeasurement();
      return 0;
    }

    MrSetShort(kArea.volts, kTestVoltages[voltage].volts);
    MrSetShort(kArea.step, 1);
    ClearSoftKeys();
    const uint32_t seconds = Range() == kInsulationRange10G ? kSeconds10G : kSeconds300M;
    ClearRow(kStartPromptY);
    ShowResult(RV_REDRAW);
    StartCountdown(TX_TIME_LEFT, seconds, kCountdownX, kCountdownY);

    // The runner leaves the line charged after an abort in this test: it is discharged here.
    const int32_t r = InsulationRuns();
    if (r < 0) {
      Discharge(kDischargeAfterPair);
      if (r == kRunStartStop) continue;
      return 0;
    }
    if (ShowResult(RV_FRESH) != KeyStartStop) return 0;
  }
}
