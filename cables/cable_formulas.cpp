/*
 * Converts a wire's resistance between 20 degrees and a temperature in tenths of a degree, using a
 * linear copper or aluminium coefficient. Also fits a cable type name into a fixed field.
 */
#include "cables/cable_formulas.h"

#include <cstring>

namespace {

// The factor by which a wire's resistance at 20 degrees grows at the temperature.
float TemperatureFactor(int32_t temperature, bool aluminium) {
  const float alpha = aluminium ? kAlphaAluminium : kAlphaCopper;
  // At 700 (70.0 degrees) the factor is 1 + alpha × 50; at 200 it is exactly 1.
  return 1.0f + alpha * (static_cast<float>(temperature) * 0.1f - 20.0f);
}

}  // namespace

float ResistanceAtTemperature(float r20, int32_t temperature, bool aluminium) {
  return r20 * TemperatureFactor(temperature, aluminium);
}

float ResistanceAt20(float r, int32_t temperature, bool aluminium) {
  return r / TemperatureFactor(temperature, aluminium);
}

void ShortCableName(const char* cableType, char field[kCableNameBytes]) {
  std::memset(field, 0, kCableNameBytes);
  const size_t length = cableType == nullptr ? 0 : strnlen(cableType, kCableNameBytes - 1);
  // Long names keep kShortNameLength-1 characters and end in a dot. Shorter names are space-padded
  // to kShortNameLength, with the rest of the field left zero.
  if (length > kShortNameLength) {
    std::memcpy(field, cableType, kShortNameLength - 1);
    field[kShortNameLength - 1] = '.';
    return;
  }
  if (length > 0) std::memcpy(field, cableType, length);
  std::memset(field + length, ' ', kShortNameLength - length);
}
