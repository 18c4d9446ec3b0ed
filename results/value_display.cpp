/*
 * Prints the numbers of result screens on the LCD. Each value goes through PutLabel, which
 * right-aligns "name" and "=" left of a column x and leaves the cursor at x + 1. A value printer
 * follows at that cursor, clips the value to a range by overwriting the "=" with "<" or ">", and
 * reports whether the value was shown as measured. The group printers read the current measurement
 * result by field and call the label and value printers for each line. Per-kilometre forms apply
 * when the result carries a positive cable length.
 */
#include "results/value_display.h"

#include <cmath>

#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/number_format.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

constexpr int32_t kGroupX = 250;
// The insulation test runs as variant 1, the 2-pole method; 0 is the EN 50289 method.
constexpr int16_t kInsulationTwoPole = 1;

int32_t EqualsWidth() {
  return CharWidth('=');
}

// Writes the relation sign over the "=" the label just printed, in place. "<" and ">" are
// narrower than "=" in some fonts: the whole "=" cell is wiped first, so no bar of it stays.
void ReplaceEquals(char sign) {
  // PutLabel left the cursor at x + 1 with "=" starting at x - width - 1. Stepping back by the "="
  // width plus 2 lands on the start of the "=", so the sign is drawn in the same cell.
  textState.cursorX -= static_cast<uint32_t>(EqualsWidth() + 2);
  ClearCell(EqualsWidth());
  DrawChar(static_cast<uint8_t>(sign));
  textState.cursorX += 2;
}

// The cable length of the current result in kilometres, or 0 when it is not known.
float LengthKm() {
  const float length = MrFloat(MR_LENGTH);
  // A missing, zero or negative length gives 0, which every caller reads as "not per kilometre".
  // For example, 2000 gives 2 km.
  return IsNoValue(length) || length <= 0 ? 0.0f : length * 0.001f;
}

void PutBlanks(int32_t count) {
  for (int32_t i = 0; i < count; ++i) DrawChar(' ');
}

// The heading stands at the column's x; its lines, labels and values, `shift` pixels further
// right.
void PutVoltageColumn(int32_t x, int32_t shift, int32_t y, int32_t labels, int32_t style,
                      int32_t heading, const int32_t (&fields)[3], float lower, float upper) {
  // labels 2 puts the heading 14 pixels above the first row. With labels 0 the cursor goes where
  // PutLabel would have left it, so values line up either way.
  if (labels == 2) {
    SetCursor(x, y - 14);
    PutText(heading);
  }
  static constexpr int32_t kLabels[3] = {TX_V_AB, TX_V_AE, TX_V_BE};
  for (int32_t i = 0; i < 3; ++i) {
    // The three rows are 12 pixels apart: y, y + 12, y + 24.
    const int32_t row = y + 12 * i;
    if (labels != 0)
      PutLabel(x + shift, row, kLabels[i]);
    else
      SetCursor(x + shift + 1, row);
    PutVoltage(MrFloat(fields[i]), lower, upper, style);
  }
}

constexpr int32_t kDcFields[3] = {MR_VDC_AB, MR_VDC_AE, MR_VDC_BE};
constexpr int32_t kAcFields[3] = {MR_VAC_AB, MR_VAC_AE, MR_VAC_BE};

bool AnyValue(const int32_t (&fields)[3]) {
  for (int32_t field : fields)
    if (!IsNoValue(MrFloat(field))) return true;
  return false;
}

// One "name = value" line of a resistance group, per kilometre when the length is known.
int32_t ResistanceLine(int32_t y, int32_t label, float value, float lower) {
  PutLabel(kGroupX, y, label);
  const float km = LengthKm();
  // The value and both limits are divided by the length, so the clip stays the same in ohms. For
  // example, Rl 160 Ω over 2 km prints 80.00 Ω/km against an upper limit of 5000.
  if (km > 0) return PutSmallValue(value / km, TX_UNIT_OHM_PER_KM, lower / km, 10000.0f / km, 4);
  return PutSmallValue(value, TX_UNIT_OHM, lower, 10000.0f, 4);
}

}  // namespace

void PutLabel(int32_t x, int32_t y, int32_t label) {
  const int32_t equals = EqualsWidth();
  SetCursor(x - equals - 3, y);
  PutTextRight(label);
  SetCursor(x - equals - 1, y);
  DrawChar('=');
  SetCursor(x + 1, y);
}

int32_t PutLimitedValue(float value, int32_t unit, float lower, float upper, int32_t digits) {
  if (IsNoValue(value)) return 0;
  int32_t asMeasured = 1;
  // The limits carry a 10 % margin and compare magnitudes. With upper 500, a value of 540 stays as
  // measured because 540 ≤ 550; 600 is shown as "> 500". A clipped value is replaced by the limit
  // itself.
  if (std::fabs(value) < 0.9f * lower) {
    value = lower;
    ReplaceEquals('<');
    asMeasured = 0;
  } else if (std::fabs(value) > 1.1f * upper) {
    value = upper;
    ReplaceEquals('>');
    asMeasured = 0;
  }
  char number[32];
  if (digits == 2)
    FormatPrefixed2(value, 0, number);
  else
    FormatPrefixed(value, digits, 3, 0, number);
  PutString(number);
  PutText(unit);
  return asMeasured;
}

int32_t PutSmallValue(float value, int32_t unit, float lower, float upper, int32_t digits) {
  // Only values of 1 or more can be clipped. Anything below 1, negatives included, prints with
  // three decimals and counts as measured.
  if (value >= 1.0f) return PutLimitedValue(value, unit, lower, upper, digits);
  PrintLcd("%4.3f ", static_cast<double>(value));
  PutText(unit);
  return 1;
}

void PutVoltage(float value, float lower, float upper, int32_t style) {
  if (IsNoValue(value)) return;
  // Magnitudes under 0.5 V print as 0.0 except in style 8. A zero then still goes through the
  // lower-limit check below.
  if (style != 8 && std::fabs(value) < 0.5f) value = 0.0f;
  // The upper limit is checked before the lower one. A limit equal to NoValue disables its check,
  // which is how kNoLimit works.
  if (!IsNoValue(upper) && std::fabs(value) > 1.1f * upper) {
    value = upper;
    ReplaceEquals('>');
  } else if (!IsNoValue(lower) && std::fabs(value) < 0.9f * lower) {
    if (style == 0) {
      PutDash();
      return;
    }
    value = lower;
    ReplaceEquals('<');
  }
  // From 99.9 V up, no decimal is printed, so a clipped 500 prints as "500V".
  PrintLcd(std::fabs(value) >= 99.9f ? "%3.0f" : "%3.1f", static_cast<double>(value));
  PutText(TX_UNIT_V);
  if (style != 0 && style != 9) PutBlanks(3);
}

void PutDash() {
  const int32_t x = static_cast<int32_t>(textState.cursorX);
  const int32_t y = static_cast<int32_t>(textState.cursorY);
  // The bar is 15 pixels wide and 1 pixel high, 5 pixels right of and below the cursor.
  FillBox(x + 5, y + 5, 15, 1, drawState.foreground);
  textState.cursorX += 25;
}

void PutDcVoltages(int32_t x, int32_t y, int32_t labels, int32_t style) {
  // DC has no lower limit, so small DC voltages are never shown with "<".
  PutVoltageColumn(x, 0, y, labels, style, TX_DC, kDcFields, kNoLimit, 500.0f);
}

void PutAcVoltages(int32_t x, int32_t y, int32_t labels, int32_t style) {
  // AC values sit 2 pixels further right than DC. They are clipped to the range 1 V to 350 V.
  PutVoltageColumn(x, 2, y, labels, style, TX_AC, kAcFields, 1.0f, 350.0f);
}

void PutDisturbingVoltages(int32_t style) {
  // Only style 0 gets a lower limit of 1 V, which turns small voltages into dashes.
  const float lower = style == 0 ? 1.0f : kNoLimit;
  struct Block {
    int32_t heading, y;
    const int32_t (&fields)[3];
    float upper;
  };
  const Block blocks[2] = {{TX_DC, 143, kDcFields, 500.0f}, {TX_AC, 185, kAcFields, 350.0f}};
  for (const Block& block : blocks) {
    // A block whose three fields are all missing is left out whole, heading included.
    if (!AnyValue(block.fields)) continue;
    SetCursor(5, block.y);
    PutText(block.heading);
    // labels 1 means the heading passed here is not drawn by the column; the line above has
    // already printed it at x = 5.
    PutVoltageColumn(53, 0, block.y, 1, style, block.heading, block.fields, lower, block.upper);
  }
}

void PutLxL(int32_t x, int32_t y, float value) {
  SelectFont(3);
  PutLabel(x, y, TX_LX_L);
  if (IsNoValue(value) || value < 0)
    PutText(TX_ERROR);
  else
    PrintLcd("%5.4f", static_cast<double>(value));
  // Font 2 is restored whatever font was selected before the call.
  SelectFont(2);
}

void PutRelDifference(int32_t x, int32_t y, float dR) {
  SetCursor(x, y);
  // This draws a stacked fraction: "2" on the left, ΔR above a 17-pixel bar, Rl below it, then
  // "=".
  DrawChar('2');
  SetCursor(x + 9, y - 7);
  PutText(TX_DELTA_R);
  HorizontalLine(static_cast<uint32_t>(x + 9), y + 5, 17, drawState.foreground);
  SetCursor(x + 11, y + 7);
  PutText(TX_RL);
  SetCursor(x + 28, y);
  DrawChar('=');
  // Without a loop resistance the quotient means nothing: the value stays blank.
  const float loop = MrFloat(MR_RL);
  if (IsNoValue(dR) || IsNoValue(loop) || loop == 0) return;
  // For example, dR 1 Ω with Rl 100 Ω prints 2 × 1 / 100 × 100 = 2.0%.
  PrintLcd("%3.1f%%", static_cast<double>(2.0f * dR / loop * 100.0f));
}

void PutFaultyWire(int32_t x, int32_t y) {
  SetCursor(x, y);
  PutTextRight(TX_FAULTY_WIRE);
  DrawChar('=');
  // Only the value 1 selects B; every other value, missing included, shows A.
  PutText(MrShort(MR_FAULTY_WIRE) == 1 ? TX_LETTER_B : TX_LETTER_A);
}

void PutDistance(float metres) {
  if (IsNoValue(metres)) return;
  // Three forms are chosen by size: 1234.4 prints " 1234", 456.7 uses the prefixed form, and 12.34
  // prints " 12.3".
  if (metres >= 1000.0f) {
    PrintLcd("%5.0f ", static_cast<double>(metres));
  } else if (metres >= 100.0f) {
    char number[32];
    PutString(FormatPrefixed(metres, 4, 3, 0, number));
  } else {
    PrintLcd("%5.1f ", static_cast<double>(metres));
  }
  PutText(TX_M);
  // The trailing blanks wipe leftovers of a longer number printed earlier at the same place.
  PutBlanks(3);
}

int32_t PutResistances() {
  // Without a loop resistance its line stays blank and counts as shown, so Ra and Rb follow.
  const float loop = MrFloat(MR_RL);
  const int32_t result = IsNoValue(loop) ? 1 : ResistanceLine(142, TX_RL, loop, 1.0f);
  // A clipped loop resistance, for example 2e5 Ω against the 10 kΩ limit, returns 0 before the Ra
  // and Rb lines are drawn.
  if (result != 1) return result;
  const struct { int32_t y, label, field; } wires[2] = {{155, TX_RA, MR_RA}, {167, TX_RB, MR_RB}};
  for (const auto& wire : wires) {
    const float value = MrFloat(wire.field);
    if (!IsNoValue(value)) ResistanceLine(wire.y, wire.label, value, 1.0f);
  }
  return result;
}

int32_t PutInsulation(float upper) {
  const bool twoPole =
      CurrentMeasMode() == MM_INSULATION && MrShort(MR_VARIANT) == kInsulationTwoPole;
  const struct {
    int32_t y, label, field;
  } lines[3] = {{142, TX_R_ISO, MR_RISO},
                {155, twoPole ? TX_TWO_POLE_R_AE : TX_R_A_BE_R_AE, MR_R_AE},
                {167, twoPole ? TX_TWO_POLE_R_BE : TX_R_B_AE_R_BE, MR_R_BE}};
  const float km = LengthKm();
  int32_t result = 0;
  for (const auto& line : lines) {
    const float value = MrFloat(line.field);
    if (IsNoValue(value)) continue;
    PutLabel(kGroupX, line.y, line.label);
    // Insulation is scaled up by the length (Ω·km), unlike the other groups, which are divided.
    // The lower limit is 10 kΩ.
    const int32_t shown =
        km > 0 ? PutLimitedValue(value * km, TX_UNIT_OHM_KM, 10000.0f * km, upper * km, 3)
               : PutLimitedValue(value, TX_UNIT_OHM, 10000.0f, upper, 3);
    // Only the Riso line decides the result. A missing Riso leaves it at 0 even when other lines
    // print.
    if (line.field == MR_RISO) result = shown;
  }
  return result;
}

int32_t PutFaultResistances() {
  const struct {
    int32_t y, label, field;
  } wires[5] = {{142, TX_RL, MR_RL},
                {154, TX_RX, MR_RX},
                {166, TX_RY, -1},
                {178, TX_RA, MR_RA},
                {190, TX_RB, MR_RB}};
  // Ry is the rest of the faulty wire beyond the fault: Rb in the 3-point method when wire b is
  // faulty, Ra otherwise.
  const bool wireB = CurrentMeasMode() == MM_THREE_POINT && MrShort(MR_FAULTY_WIRE) == 1;
  const float rx = MrFloat(MR_RX);
  const float whole = MrFloat(wireB ? MR_RB : MR_RA);
  // The result starts at 1, so a result without Rl counts as shown.
  int32_t result = 1;
  for (const auto& wire : wires) {
    if (wire.field < 0) {
      if (IsNoValue(rx) || IsNoValue(whole)) continue;
      PutLabel(kGroupX, wire.y, wire.label);
      // For example, with Ra 80 and Rx 30, Ry is 50. When Rx is at least the whole wire, Ry prints
      // 0.000 instead of a negative value.
      if (whole > rx)
        PutSmallValue(whole - rx, TX_UNIT_OHM, 1.0f, 10000.0f, 4);
      else
        PutSmallValue(0.0f, TX_UNIT_OHM, 0.0f, 10000.0f, 4);
      continue;
    }
    const float value = MrFloat(wire.field);
    if (IsNoValue(value)) continue;
    PutLabel(kGroupX, wire.y, wire.label);
    const int32_t shown = PutSmallValue(value, TX_UNIT_OHM, 1.0f, 10000.0f, 4);
    if (wire.field == MR_RL) result = shown;
  }
  const struct {
    int32_t y, label, field;
  } faults[2] = {{202, TX_F_AE, MR_FAE}, {214, TX_F_BE, MR_FBE}};
  for (const auto& fault : faults) {
    const float value = MrFloat(fault.field);
    if (IsNoValue(value)) continue;
    PutLabel(kGroupX, fault.y, fault.label);
    // Fault resistances are clipped between 1 Ω and 100 MΩ. Their outcome does not affect the
    // result.
    PutLimitedValue(value, TX_UNIT_OHM, 1.0f, 1e8f, 3);
  }
  return result;
}

int32_t PutCapacitances(int32_t kind) {
  struct Kind {
    int32_t heading;
    int32_t labels[3];
  };
  static constexpr Kind kKinds[3] = {
      {TX_WITH_SHORT_CIRCUIT, {TX_CM, TX_C_WIRE_A_E, TX_C_WIRE_B_E}},
      {TX_TWO_POLE_CAPACITANCES, {TX_CM, TX_TWO_POLE_C_AE, TX_TWO_POLE_C_BE}},
      {TX_PHYSICAL_CAPACITANCES, {TX_C_A_B, TX_C_A_E, TX_C_B_E}},
  };
  // A kind outside 1 to 3 draws nothing and returns 0.
  if (kind < 1 || kind > 3) return 0;
  const Kind& k = kKinds[kind - 1];
  // Kind 1 in the MM_C2W mode gets no heading. Every other case centres it at (160, 22).
  if (kind != 1 || CurrentMeasMode() != MM_C2W) {
    SetCursor(160, 22);
    PutTextCentred(k.heading);
  }
  static constexpr int32_t kFields[3] = {MR_C_AB, MR_C_AE, MR_C_BE};
  static constexpr int32_t kRows[3] = {142, 166, 190};
  const float km = LengthKm();
  int32_t result = 0;
  for (int32_t i = 0; i < 3; ++i) {
    // A capacitance the test did not measure (C_AE and C_BE of the 2-wire test) leaves its line
    // out whole, label included.
    const float value = MrFloat(kFields[i]);
    if (IsNoValue(value)) {
      // Without a first value, no line is drawn at all, even if later fields hold values.
      if (i == 0) break;
      continue;
    }
    PutLabel(kGroupX, kRows[i], k.labels[i]);
    const int32_t shown =
        km > 0 ? PutLimitedValue(value / km, TX_UNIT_F_PER_KM, 0.5e-9f / km, 20e-6f / km, 4)
               : PutLimitedValue(value, TX_UNIT_F, 0.5e-9f, 20e-6f, 4);
    if (i == 0) {
      result = shown;
      // A clipped first line, for example 1 mF against the 20 µF limit, ends the group. The
      // measured CaE and CbE are then left out.
      if (shown != 1) break;
    }
  }
  return result;
}
