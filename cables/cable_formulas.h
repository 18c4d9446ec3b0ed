// The arithmetic of cable data shared by the cable library, the multi-section cable and the result
// footer: a wire's resistance at the cable temperature and back at 20 degrees, and the short name
// a section keeps of its cable.
#pragma once
#include <cstdint>

// Temperature coefficients of the wire materials, per degree.
constexpr float kAlphaAluminium = 0.00401f;
constexpr float kAlphaCopper = 0.00393f;

// Ohm per km at the temperature (in 0.1 degrees C, as CABLE TEMPERATURE holds it) of a wire with
// r20 ohm per km at 20 degrees.
float ResistanceAtTemperature(float r20, int32_t temperature, bool aluminium);
// The inverse: ohm per km at 20 degrees of a wire measuring r ohm per km at the temperature.
float ResistanceAt20(float r, int32_t temperature, bool aluminium);

constexpr int kCableNameBytes = 16;
constexpr int kShortNameLength = 8;
// The cable's name in a 16-byte field of exactly eight characters: a longer name keeps seven and a
// full stop, a shorter one is filled with spaces; the rest of the field is zero.
void ShortCableName(const char* cableType, char field[kCableNameBytes]);
