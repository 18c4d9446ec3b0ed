#include "ui/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

struct Prefix {
  float scale;      // the single-precision value nearest to the power of ten
  float threshold;  // from here on FormatPrefixed2 uses this prefix: 0.0995 of the scale
  const char* text;
};

const Prefix PrefixTable[9] = {
    {1e-12f, 9.95e-14f, "p"}, {1e-9f, 9.95e-11f, "n"}, {1e-6f, 9.95e-8f, "u"},
    {1e-3f, 9.95e-5f, "m"},   {1.0f, 0.0995f, " "},    {1e3f, 99.5f, "k"},
    {1e6f, 99500.0f, "M"},    {1e9f, 9.95e7f, "G"},    {1e12f, 9.95e10f, "T"},
};
constexpr float kPrefixLimit = 1e15f;
constexpr float kPrefix2Limit = 9.95e13f;

// Appends text to the zero-ended string in the buffer as far as it fits.
void Append(char* buffer, size_t size, const char* text) {
  const size_t used = std::strlen(buffer);
  std::snprintf(buffer + used, size - used, "%s", text);
}

// Writes the magnitude's text after a leading sign character when the value is negative or a
// sign is asked for; returns whether it did.
template <typename Print>
bool WithSign(float value, char sign, char* buffer, size_t size, Print print) {
  const bool withSign = value < 0 || sign != 0;
  if (withSign && size > 1) {
    buffer[0] = value < 0 ? '-' : sign;
    if (print(buffer + 1, size - 1) < 0) buffer[0] = '\0';
  } else if (print(buffer, size) < 0) {
    buffer[0] = '\0';
  }
  return withSign;
}

}  // namespace

char* FormatSci(float value, int decimals, char* buffer, size_t size) {
  if (size == 0) return buffer;
  if (!std::isfinite(value)) {
    // The scaling loop below would never end on infinity.
    std::snprintf(buffer, size, "%f", value);
    return buffer;
  }
  float mantissa = std::fabs(value);
  int exponent = 0;
  if (mantissa != 0) {
    while (mantissa >= 10) mantissa *= 0.1f, ++exponent;
    while (mantissa < 1) mantissa *= 10.0f, --exponent;
  }
  std::snprintf(buffer, size, "%.*fe%+03d", decimals, value < 0 ? -mantissa : mantissa, exponent);
  return buffer;
}

char* FormatPrefixed(float value, int lastIndex, int decimals, char sign, char* buffer,
                     size_t size) {
  if (size == 0) return buffer;
  const float magnitude = std::fabs(value);
  // Out of the prefix range, and not a number at all, the scientific form takes over.
  if (value != 0 && (magnitude < PrefixTable[0].scale || !(magnitude <= kPrefixLimit))) {
    return FormatSci(value, decimals, buffer, size);
  }
  int index = 0;
  for (int i = 8; i > 0; --i) {
    if (PrefixTable[i].scale <= magnitude) {
      index = i;
      break;
    }
  }
  // The quotient is taken in double precision: 1234.5 / 1000 lies just below 1.2345.
  const double quotient = static_cast<double>(magnitude) / PrefixTable[index].scale;
  if (WithSign(value, sign, buffer, size, [&](char* text, size_t room) {
        return std::snprintf(text, room, "%.*f", decimals, quotient);
      })) {
    ++lastIndex;
  }
  if (lastIndex >= 0 && static_cast<size_t>(lastIndex) + 1 < std::strlen(buffer)) {
    buffer[lastIndex + 1] = '\0';
  }
  const size_t length = std::strlen(buffer);
  if (length > 0 && buffer[length - 1] == '.') buffer[length - 1] = '\0';
  if (value != 0) Append(buffer, size, PrefixTable[index].text);
  return buffer;
}

char* FormatPrefixed2(float value, char sign, char* buffer, size_t size) {
  if (size == 0) return buffer;
  const float magnitude = std::fabs(value);
  if (value != 0 && (magnitude < PrefixTable[0].threshold || !(magnitude <= kPrefix2Limit))) {
    return FormatSci(value, 1, buffer, size);
  }
  int index = 0;
  for (int i = 8; i > 0; --i) {
    if (PrefixTable[i].threshold <= magnitude) {
      index = i;
      break;
    }
  }
  const double quotient = static_cast<double>(magnitude) / PrefixTable[index].scale;
  WithSign(value, sign, buffer, size,
           [&](char* text, size_t room) { return std::snprintf(text, room, "%4.2g", quotient); });
  // A single digit ("   5") becomes " 5.0": the digit moves left to make room for ".0" within
  // the four characters.
  const size_t length = std::strlen(buffer);
  if (length >= 3 && buffer[length - 2] == ' ') {
    buffer[length - 3] = buffer[length - 1];
    buffer[length - 2] = '.';
    buffer[length - 1] = '0';
  }
  if (value != 0) Append(buffer, size, PrefixTable[index].text);
  return buffer;
}
