#include "results/cable_footer.h"

#include <cmath>

#include "cables/cable_formulas.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "results/value_display.h"
#include "settings/param_table.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/fixed_point.h"
#include "ui/font.h"
#include "ui/number_format.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// Two pixels of space, then the metre sign.
void PutMetres() {
  SetCursor(static_cast<int32_t>(textState.cursorX) + 2, static_cast<int32_t>(textState.cursorY));
  PutText(TX_M);
}

// The engineering format, "m", and three blanks when asked (they wipe an older, longer text).
void PutEngineeringMetres(float metres, bool wipe) {
  char buffer[24];
  PutString(FormatPrefixed(metres, 4, 3, 0, buffer));
  PutText(TX_M);
  if (wipe) PutString("   ");
}

// A short parameter in its displayed unit, or NoValue when it is not set.
float ShortParam(ParamId id, float scale) {
  const int32_t v = ParamGet(id);
  return v == NoValue16 ? NoValue : static_cast<float>(v) * scale;
}

float CableTemperature() {
  return static_cast<float>(ParamGet(PAR_CABLE_TEMPERATURE)) * 0.1f;
}

// Ohm per metre of one wire, or NoValue when WIRE RESISTANCE is not set. May be 0.
float WireResistancePerMetre() {
  const int32_t v = ParamGet(PAR_WIRE_RESISTANCE_RL_2);  // in 0.001 ohm/km
  return v == NoValue32 ? NoValue : static_cast<float>(v) / 1e6f;
}

// The section table as applied, in the companion block of the result: ten records of length
// (metres, 0 = not in use), a 16-byte name, cross-section, material and ohm/km at 20 degrees.
constexpr int32_t kSectionTable = MR_CABLE_DATA_LEVEL + 12;
constexpr int32_t kSectionBytes = 26;
constexpr int32_t kSectionCount = 10;
constexpr int32_t kSectionMaterial = 20, kSectionResistance = 22;
constexpr int16_t kAluminium = 1;

int32_t SectionLength(int32_t i) {
  return MrShort(kSectionTable + i * kSectionBytes);
}

// Ohm per kilometre of section i at the cable temperature.
float SectionResistance(int32_t i) {
  const float r20 = MrFloat(kSectionTable + i * kSectionBytes + kSectionResistance);
  const bool aluminium =
      MrShort(kSectionTable + i * kSectionBytes + kSectionMaterial) == kAluminium;
  return ResistanceAtTemperature(r20, static_cast<int16_t>(ParamGet(PAR_CABLE_TEMPERATURE)),
                                 aluminium);
}

// The resistance to the strap: the sound wire's resistance in the three-point method, half the
// loop otherwise.
float ResistanceToStrap() {
  if (CurrentMeasMode() == MM_THREE_POINT)
    return MrFloat(MrShort(MR_FAULTY_WIRE) != 0 ? MR_RB : MR_RA);
  const float rl = MrFloat(MR_RL);
  return IsNoValue(rl) ? NoValue : rl / 2.0f;
}

// "CABLE:" and, below it, the cable's name field (with its cross-section) or "MS CABLE".
void PutCableName() {
  SetCursor(120, 143);
  PutText(TX_CABLE_LABEL);
  PutString(":");
  if (MrShort(MR_CABLE_KIND) == 1) {
    SetCursor(120, 155);
    PutText(TX_MS_CABLE);
    return;
  }
  char field[kCableNameBytes];
  ShortCableName(ParamText(PAR_CABLE_TYPE), field);
  SetCursor(100, 155);
  PutString(field);
  const int32_t cross = ParamGet(PAR_WIRE_CROSS_SECTION);  // 0.01 mm2
  if (cross != NoValue16 && cross > 0) {
    DrawChar(132);  // the diameter sign
    PrintLcd("%-5.2f", static_cast<float>(cross) * 0.01f);
  }
}

// One multi-section line: "DTS/S2=" at (105, y) with the value behind it, or "DTS (S2) =" at
// (110, y) with the value at (150, valueY).
void PutSectionLine(int32_t label, float r, bool compact, int32_t y, int32_t valueY, bool dash) {
  int32_t section = 0;
  const float d = SectionWalk(r, &section);
  if (IsNoValue(d)) return;  // no resistance or no usable section: no line
  if (compact) {
    SetCursor(105, y);
    PutText(label);
    PrintLcd("/S%d=", static_cast<int>(section));
  } else {
    SetCursor(110, y);
    PutText(label);
    PrintLcd(" (S%d) =", static_cast<int>(section));
    SetCursor(150, valueY);
  }
  if (dash) {
    PutDash();
  } else {
    PutEngineeringMetres(d, false);
  }
}

void PutMultiSection() {
  FillBox(105, 155, 100, 12, drawState.background);
  SetCursor(120, 155);
  PutText(TX_MS_CABLE);
  const bool compact = WireVoltagesRecorded();
  PutSectionLine(TX_DTS, ResistanceToStrap(), compact, 179, 191, false);
  const float rx = MrFloat(MR_RX);
  if (!IsNoValue(rx)) PutSectionLine(TX_DTF, rx, compact, compact ? 191 : 202, 214, rx <= 1.0f);
}

void PutResistanceDistances() {
  const int32_t y0 = WireVoltagesRecorded() ? 179 : 191;
  const float perMetre = WireResistancePerMetre();
  const float strap = ResistanceToStrap();
  float d = NoValue;
  if (!IsNoValue(perMetre) && !IsNoValue(strap)) {
    d = perMetre > 0.0f ? strap / perMetre : INFINITY;  // no resistance per metre: no distance
  }
  PutLabel(150, y0, TX_DTS);
  if (d < NoValue) PutDistance(d);
  const float lxl = MrFloat(MR_LXL);
  if (IsNoValue(MrFloat(MR_RX))) return;
  const bool known = d < NoValue && !IsNoValue(lxl);
  PutLabel(150, y0 + 12, TX_DTF);
  if (known) {
    PutDistance(d * lxl);
  } else {
    PutDash();
  }
  PutLabel(150, y0 + 24, TX_DFS);
  if (known) {
    PutDistance(d - d * lxl);
  } else {
    PutDash();
  }
}

// Mutual capacitance in farad per metre: nF/km is pF/m.
float MutualCapacitancePerMetre() {
  const float cm = ShortParam(PAR_MUTUAL_CAPACITANCE, 0.1f);
  return IsNoValue(cm) ? NoValue : cm * 1e-12f;
}

void PutCapacitanceDistance() {
  const float perMetre = MutualCapacitancePerMetre();
  const float cab = MrFloat(MR_C_AB);
  if (IsNoValue(perMetre) || perMetre <= 0.0f || IsNoValue(cab)) return;
  PutLabel(150, 191, TX_DTS);
  PutEngineeringMetres(cab / perMetre, true);
}

void PutInterruptionDistances() {
  const float cm = ShortParam(PAR_MUTUAL_CAPACITANCE, 0.1f);
  const float cg = ShortParam(PAR_WIRE_TO_GND_CAPAC, 0.1f);
  // 4 Cm <= Cg gives no positive capacitance to earth: no distance rather than a wrong one.
  if (IsNoValue(cm) || IsNoValue(cg) || 4.0f * cm - cg <= 0.0f) return;
  const float perMetre = 2.0f * cm * cg / (4.0f * cm - cg) * 1e-12f;
  const float sound = MrFloat(MrShort(MR_FAULTY_WIRE) != 0 ? MR_C_AE : MR_C_BE);
  if (IsNoValue(sound) || perMetre <= 0.0f) return;
  const float d = sound / perMetre;
  PutLabel(150, 191, TX_DTS);
  PrintLcd("%5.0f", d);
  PutMetres();
  const float ratio = MrFloat(MR_CRATIO);
  if (IsNoValue(ratio)) return;
  PutLabel(150, 203, TX_DTF);
  PrintLcd("%5.0f", d * ratio);
  PutMetres();
}

void PutKnownLength(float length, int32_t kind, int32_t show) {
  // The length entered on the result screen becomes the cable's; one outside the parameter's
  // range is shown but not stored.
  const int32_t metres = static_cast<int32_t>(length);
  if (metres >= 1 && metres <= 32000) ParamSet(PAR_CABLE_LENGTH, metres);
  PutLabel(165, 143, TX_LENGTH);
  SetCursor(125, 155);
  PrintLcd("%5.0f", length);
  PutMetres();
  float ratio = NoValue;
  int32_t firstY = 0;
  if (kind == FOOTER_RESISTANCE && !IsNoValue(MrFloat(MR_RX))) {
    ratio = MrFloat(MR_LXL);
    firstY = 203;
  } else if (kind == FOOTER_INTERRUPTION && show != 0) {
    ratio = MrFloat(MR_CRATIO);
    firstY = 191;
  }
  if (IsNoValue(ratio)) return;
  PutLabel(150, firstY, TX_DTF);
  PrintLcd("%.0f", length * ratio);
  PutMetres();
  PutLabel(150, firstY + 12, TX_DFS);
  PrintLcd("%.0f", std::fabs(length - length * ratio));
  PutMetres();
}

}  // namespace

float SectionWalk(float r, int32_t* section) {
  *section = 0;
  if (IsNoValue(r) || SectionLength(0) <= 0) return NoValue;
  float rest = r, distance = 0.0f;
  for (int32_t i = 0; i < kSectionCount; ++i) {
    const int32_t length = SectionLength(i);
    const float perKm = SectionResistance(i);
    const bool last = i == kSectionCount - 1 || SectionLength(i + 1) <= 0;
    *section = i + 1;
    const float own = static_cast<float>(length) * perKm * 0.001f;
    if (last || rest - own < 0.0f) {
      if (perKm <= 0.0f) return NoValue;
      return distance + rest / perKm * 1000.0f;
    }
    rest -= own;
    distance += static_cast<float>(length);
  }
  return NoValue;  // not reached: the tenth section is the last
}

void PutCableFooter(int32_t kind, int32_t show) {
  const float length = MrFloat(MR_LENGTH);
  if (!IsNoValue(length)) {
    PutKnownLength(length, kind, show);
    return;
  }
  if (kind == FOOTER_LENGTH_ONLY || kind == FOOTER_CAPACITANCE_2W_GND) return;
  PutCableName();
  if (kind == FOOTER_RESISTANCE) {
    PutLabel(150, 167, TX_TEMP);
    PrintLcd("%5.1f", CableTemperature());
    PutText(TX_DEGREES_C);
    if (show == 0) return;
    if (MrShort(MR_CABLE_KIND) == 1) {
      PutMultiSection();
    } else {
      PutResistanceDistances();
    }
  } else if (kind == FOOTER_MUTUAL_CAPACITANCE && show != 0) {
    PutCapacitanceDistance();
  } else if (kind == FOOTER_INTERRUPTION && show != 0) {
    PutInterruptionDistances();
  }
}

float FaultDistanceMetres() {
  const int16_t mode = CurrentMeasMode();
  const bool interruption = mode == MM_INTERRUPTION;
  if (!interruption && mode != MM_MURRAY && mode != MM_THREE_POINT && mode != MM_KUEPFMUELLER)
    return NoValue;
  const float ratio = MrFloat(interruption ? MR_CRATIO : MR_LXL);
  if (IsNoValue(ratio) || (!interruption && IsNoValue(MrFloat(MR_RX)))) return NoValue;
  const float length = MrFloat(MR_LENGTH);
  if (!IsNoValue(length)) return length * ratio;
  if (interruption) {
    const float cm = ShortParam(PAR_MUTUAL_CAPACITANCE, 0.1f);
    const float cg = ShortParam(PAR_WIRE_TO_GND_CAPAC, 0.1f);
    if (IsNoValue(cm) || IsNoValue(cg) || 4.0f * cm - cg <= 0.0f) return NoValue;
    const float perMetre = 2.0f * cm * cg / (4.0f * cm - cg) * 1e-12f;
    const float sound = MrFloat(MrShort(MR_FAULTY_WIRE) != 0 ? MR_C_AE : MR_C_BE);
    return IsNoValue(sound) ? NoValue : sound / perMetre * ratio;
  }
  if (MrShort(MR_CABLE_KIND) == 1) {
    int32_t section = 0;
    return SectionWalk(MrFloat(MR_RX), &section);
  }
  const float perMetre = WireResistancePerMetre();
  const float strap = ResistanceToStrap();
  if (IsNoValue(perMetre) || IsNoValue(strap) || !(perMetre > 0.0f)) return NoValue;
  return strap / perMetre * ratio;
}
