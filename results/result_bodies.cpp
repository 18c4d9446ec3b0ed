// What a result shows, mode by mode: the picture and the values that belong to the measurement,
// with the cable footer where distances follow from them.
#include "measure/diagrams.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/run_layouts.h"
#include "results/cable_footer.h"
#include "results/show_result.h"
#include "results/value_display.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/image.h"
#include "ui/number_format.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// Capacitances below this are too small to take a ratio from.
constexpr float kSmallestCapacitance = 500e-12f;

// A capacitance is valid only if it is set and at least 500 pF.
bool CapacitanceValid(float c) {
  return !IsNoValue(c) && c >= kSmallestCapacitance;
}

// Prints the value in engineering form with the farad unit after it.
void PutFarads(float value) {
  char number[32];
  PutString(FormatPrefixed(value, 4, 3, 0, number));
  PutText(TX_UNIT_F);
}

// The C_a-E and C_b-E lines of the balance and interruption results.
void PutWireCapacitances() {
  // Both labels are always drawn. A value that is not set leaves its label bare, and one below 500
  // pF is written as "<500pF" instead of a number.
  const struct {
    int32_t y, label, field;
  } lines[] = {{167, TX_C_A_E, MR_C_AE}, {179, TX_C_B_E, MR_C_BE}};
  for (const auto& line : lines) {
    PutLabel(250, line.y, line.label);
    const float c = MrFloat(line.field);
    if (IsNoValue(c)) continue;
    if (c < kSmallestCapacitance)
      PutString("<500pF");
    else
      PutFarads(c);
  }
}

// The header's second argument is 0 only for a recalled result.
void VoltageBody(int32_t view) {
  PutDcVoltages(90, 70, 2, 1);
  PutAcVoltages(190, 70, 2, 1);
  DrawVoltageHeader(0, view != RV_RECALLED ? 1 : 0);
  SetCursor(160, 9);
  PutTextCentred(MeasModeTitle(MM_ACDC));
}

// PutResistances' return value becomes the footer's show argument, so distances appear only when
// the resistance values were in range.
void LoopBody() {
  DrawImage(225, 40, 38);
  DrawInstrumentBox(45, 38);
  LabelResistanceWires(40, 38, 1);
  PutCableFooter(FOOTER_RESISTANCE, PutResistances());
}

// ΔR and its relative difference are printed only when PutResistances returns 1; ΔR is read from
// the difference run area.
void DifferenceBody() {
  DrawTestFrame(MM_RDIFF, 88, 45, 0, 2);
  if (PutResistances() != 1) return;
  const float dR = MrFloat(kDifferenceRunArea.deltaR);
  PutLabel(250, 179, TX_DELTA_R);
  PutSmallValue(dR, TX_UNIT_OHM, 0.001f, 100000.0f, 4);
  PutRelDifference(222, 200, dR);
}

// The voltage is shown in colour 2, with a warning image, only on a redraw and above 100 V.
// SetNormalColours restores the colour right after the number. The insulation scale follows the
// recorded range, and the footer and disturbing voltages depend on whether the fifth run's first
// average is set.
void InsulationBody(int32_t view) {
  DrawTestFrame(MM_INSULATION, 16, 30, 0, MrShort(MR_VARIANT) == 0 ? 2 : 4);
  const int16_t volts = MrShort(kInsulationRunArea.volts);
  const bool warn = view == RV_REDRAW && volts > 100;
  SetCursor(103, 35);
  if (warn) drawState.foreground = 2;
  PrintLcd("%d", volts);
  SetNormalColours();
  PutText(TX_UNIT_V);
  if (warn) DrawImage(10, 5, 15);
  PutInsulation(MrShort(kInsulationRunArea.range) == kInsulationRange10G ? 1e10f : 3e8f);
  const bool fifthRun = !IsNoValue(MrFloat(kInsulationRunArea.beFirst.avg[0]));
  if (fifthRun || !IsNoValue(MrFloat(MR_LENGTH))) PutCableFooter(FOOTER_LENGTH_ONLY, 1);
  if (fifthRun) PutDisturbingVoltages(0);
}

void MutualBody() {
  DrawTestFrame(MM_C2W, 0, 40, 0, 3);
  PutCableFooter(FOOTER_MUTUAL_CAPACITANCE, PutCapacitances(1));
}

// The frame variant passed is 4 for variant 2, 5 for variant 3 and 3 for any other.
void GroundBody() {
  const int16_t variant = MrShort(MR_VARIANT);
  DrawTestFrame(MM_C2W_GND, 16, 35, 0, variant == 2 ? 4 : variant == 3 ? 5 : 3);
  PutCableFooter(FOOTER_CAPACITANCE_2W_GND, PutCapacitances(variant));
}

// The ratio, the ordering line and the ΔC lines appear only when both wire capacitances are valid.
// The ordering line names the larger capacitance first, and equal values count as C_a-E larger.
// The per-wire lines are drawn either way.
void BalanceBody() {
  DrawTestFrame(MM_CBALANCE, 88, 45, 0, 2);
  const float cA = MrFloat(MR_C_AE), cB = MrFloat(MR_C_BE);
  const bool valid = CapacitanceValid(cA) && CapacitanceValid(cB);
  if (valid) {
    const float ratio = MrFloat(MR_CRATIO);
    PutLxL(255, 125, ratio);
    if (!IsNoValue(ratio)) {
      const bool aLarger = cA >= cB;
      SetCursor(250, 155);
      PutTextRight(aLarger ? TX_C_A_E : TX_C_B_E);
      DrawChar('>');
      PutText(aLarger ? TX_C_B_E : TX_C_A_E);
    }
  }
  PutWireCapacitances();
  if (!valid) return;
  PutLabel(250, 191, TX_DELTA_C);
  const float dC = MrFloat(MR_DC);
  if (!IsNoValue(dC)) PutFarads(dC);
  PutLabel(250, 203, TX_DELTA_C);
  const float balance = MrFloat(MR_BAL);
  if (!IsNoValue(balance)) PrintLcd("%.1f%%", static_cast<double>(balance));
}

void MurrayBody() {
  DrawMurrayPicture(9, 40, 30, 3);
  DrawInstrumentBox(45, 34);
  PutLxL(255, 104, MrFloat(MR_LXL));
  PutFaultyWire(290, 122);
  PutCableFooter(FOOTER_RESISTANCE, PutFaultResistances());
}

// The box fill blanks part of the picture before the instrument box is drawn over it. The footer
// appears only when the fault resistances return 1, and then always with its distances.
void KuepfmuellerBody() {
  DrawKupfmuellerPicture(9, 32, 30, 3);
  FillBox(32, 33, 56, 81, drawState.background);
  DrawInstrumentBox(37, 30);
  PutLxL(255, 104, MrFloat(MR_LXL));
  if (PutFaultResistances() == 1) PutCableFooter(FOOTER_RESISTANCE, 1);
}

// Same layout as the three-point mode's own body, but it reads the voltage choice from
// DiagramWithVoltages.
void ThreePointBody() {
  const bool voltages = DiagramWithVoltages();
  const int32_t wireB = MrShort(MR_FAULTY_WIRE) != 0 ? 1000 : 0;
  DrawImage((voltages ? 275 : 216) + wireB, 40, 30);
  Label3PointBridge(40, 30, voltages ? 4 : 3);
  DrawInstrumentBox(45, 27);
  PutLxL(255, 104, MrFloat(MR_LXL));
  PutFaultyWire(290, 122);
  PutCableFooter(FOOTER_RESISTANCE, PutFaultResistances());
}

// The last frame argument is 1 when MR_FAULTY_WIRE is 0. Only C_a-E is checked for validity before
// the ratio, the faulty wire and the footer are drawn.
void InterruptionBody() {
  DrawTestFrame(MM_INTERRUPTION, 96, 45, 0, 2, MrShort(MR_FAULTY_WIRE) == 0 ? 1 : 0);
  const bool valid = CapacitanceValid(MrFloat(MR_C_AE));
  if (valid) {
    PutLxL(255, 130, MrFloat(MR_CRATIO));
    PutFaultyWire(290, 150);
  }
  PutWireCapacitances();
  if (valid) PutCableFooter(FOOTER_INTERRUPTION, 1);
}

}  // namespace

// Returns 1 once a known mode's body is drawn. An unknown mode gets the error title and 0, and
// returns before the closing colour reset.
int32_t DrawResultBody(int32_t view) {
  SetNormalColours();
  switch (CurrentMeasMode()) {
    case MM_ACDC:
      VoltageBody(view);
      break;
    case MM_LOOP:
      LoopBody();
      break;
    case MM_RDIFF:
      DifferenceBody();
      break;
    case MM_INSULATION:
      InsulationBody(view);
      break;
    case MM_C2W:
      MutualBody();
      break;
    case MM_C2W_GND:
      GroundBody();
      break;
    case MM_CBALANCE:
      BalanceBody();
      break;
    case MM_MURRAY:
      MurrayBody();
      break;
    case MM_KUEPFMUELLER:
      KuepfmuellerBody();
      break;
    case MM_THREE_POINT:
      ThreePointBody();
      break;
    case MM_INTERRUPTION:
      InterruptionBody();
      break;
    default:
      SetCursor(160, 9);
      PutTextCentred(TX_ERROR);
      return 0;
  }
  SetNormalColours();
  return 1;
}
