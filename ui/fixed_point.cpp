/*
 * Formats fixed-point values, integers scaled by ten to the power of decimals, as right-aligned
 * text, and sizes their fields from the limits. FieldWidth takes the larger limit magnitude plus
 * two cells, and FormatFixed pads to that width. The 16- and 32-bit value printers give empty text
 * for their no-value markers.
 */
#include "ui/fixed_point.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int32_t MaxForDigits(int32_t n) {
  // n outside 1-8 gives 999999999; otherwise n nines, so 3 gives 999.
  if (n < 1 || n > 8) return 999999999;
  int32_t max = 9;
  for (int32_t i = 1; i < n; ++i) max = max * 10 + 9;
  return max;
}

int32_t FieldWidth(int32_t min, int32_t max) {
  // Magnitudes in 64 bits: the smallest 32-bit value has no 32-bit magnitude.
  int64_t magnitude = std::max(std::llabs(int64_t{min}), std::llabs(int64_t{max}));
  int32_t digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  // For example -99 to 99 gives 2 digits and a width of 4; the result is at most 10.
  return std::min(digits + 2, 10);
}

void FormatFixed(char* buffer, int32_t value, int32_t decimals, int32_t min, int32_t max) {
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  int64_t scale = 1;
  for (int32_t i = 0; i < decimals; ++i) scale *= 10;
  int64_t magnitude = std::llabs(int64_t{value});
  // At most a sign, ten digits and the point.
  char digits[32];
  if (decimals == 0) {
    std::snprintf(digits, sizeof digits, "%" PRId32, value);
  } else {
    // For example -5 with 2 decimals gives "-0.05", and 99 gives "0.99".
    std::snprintf(digits, sizeof digits, "%s%" PRId64 ".%0*" PRId64, value < 0 ? "-" : "",
                  magnitude / scale, static_cast<int>(decimals), magnitude % scale);
  }
  size_t length = std::strlen(digits);
  size_t width = static_cast<size_t>(FieldWidth(min, max));
  // Text longer than the field is not cut, so the buffer must hold the longer of the two plus the
  // terminator.
  size_t pad = length < width ? width - length : 0;
  std::memset(buffer, ' ', pad);
  std::memcpy(buffer + pad, digits, length + 1);
}

void FormatValue16(char* buffer, int32_t value, int32_t decimals, int32_t min, int32_t max) {
  // Only the low 16 bits are compared with the marker.
  if (static_cast<int16_t>(value) == NoValue16) {
    buffer[0] = 0;
    return;
  }
  FormatFixed(buffer, value, decimals, min, max);
}

void FormatValue32(char* buffer, int32_t value, int32_t decimals, int32_t min, int32_t max) {
  if (value == NoValue32) {
    buffer[0] = 0;
    return;
  }
  FormatFixed(buffer, value, decimals, min, max);
}
