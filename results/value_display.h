// The small family every result screen prints its numbers through: the "name =" label, the clip
// of a value to the display range with "<" or ">" written over the "=", the blank of a missing
// value, the number format and the unit. All of them print at the text cursor and leave it
// behind what they printed; values are floats in volt, ohm, farad and metre, NoValue (1e20 and
// above) meaning nothing was measured.
#pragma once
#include <cstdint>

// Pass as a limit of PutVoltage for "no limit".
constexpr float kNoLimit = 1e20f;

// The label right-aligned so that "label = " ends at x + 1, where the value starts.
void PutLabel(int32_t x, int32_t y, int32_t label);
// 1 when the value was shown as measured; 0 when it was clipped to a limit (and the "=" before
// it became "<" or ">") or absent (nothing printed). digits 2: two significant digits; otherwise
// the prefixed form with `digits` as its last character index and 3 decimals.
int32_t PutLimitedValue(float value, int32_t unit, float lower, float upper, int32_t digits);
// Values below 1 (negative ones too) as "%4.3f", a blank and the unit, never clipped (result
// 1); others as PutLimitedValue.
int32_t PutSmallValue(float value, int32_t unit, float lower, float upper, int32_t digits);
// style 8 keeps values below 0.5 V; style 0 draws a dash below the lower limit; styles other
// than 0 and 9 wipe three blanks after the unit.
void PutVoltage(float value, float lower, float upper, int32_t style);
// A 15-pixel bar for "below range"; the cursor advances 25 pixels.
void PutDash();
// One column of V_ab, V_aE, V_bE at y, y + 12, y + 24; labels 2 adds the heading, 0 no labels.
void PutDcVoltages(int32_t x, int32_t y, int32_t labels, int32_t style);
void PutAcVoltages(int32_t x, int32_t y, int32_t labels, int32_t style);
// The DC and AC block under a result when a disturbing voltage was seen.
void PutDisturbingVoltages(int32_t style);
// "Lx/L = 0.1234" in the large font, or ERROR for a missing or negative value.
void PutLxL(int32_t x, int32_t y, float value);
// 2·ΔR / Rl = n.n % with Rl of the current result.
void PutRelDifference(int32_t x, int32_t y, float dR);
// "FAULTY WIRE = A" or "B" from the current result.
void PutFaultyWire(int32_t x, int32_t y);
void PutDistance(float metres);

// The value blocks of a result at x = 250, per kilometre when the result's cable length is
// known. Each returns the first line's PutLimitedValue/PutSmallValue result.
int32_t PutResistances();
int32_t PutInsulation(float upper);
int32_t PutFaultResistances();
// kind 1: mutual capacitance, 2: 2-pole, 3: physical.
int32_t PutCapacitances(int32_t kind);
