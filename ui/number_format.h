// Measured values as short strings with a decimal unit prefix, so that the caller only appends
// the unit. The values are single-precision; each function writes into the caller's buffer (cut
// to its size, always ended with a zero byte) and returns it.
#pragma once
#include <cstddef>

// Scientific form: mantissa with `decimals` decimals, "e" and a signed exponent of at least two
// digits (-1.50e+03). The mantissa is rounded only by the formatting, so 9.96 with one decimal
// gives 10.0e+00.
char* FormatSci(float value, int decimals, char* buffer, size_t size);

// Fixed length for results: the value over the largest prefix scale not above it (p .. T), with
// `decimals` decimals, cut to lastIndex + 1 characters (one more with a sign), then the prefix;
// outside 1e-12 .. 1e15 the scientific form. `sign` (0 for none) goes in front of values that are
// not negative; negative values always get '-'.
char* FormatPrefixed(float value, int lastIndex, int decimals, char sign, char* buffer,
                     size_t size);

// Two significant digits, four characters and the prefix, for scale labels: each prefix serves
// from 0.0995 of its scale to below 99.5 of it.
char* FormatPrefixed2(float value, char sign, char* buffer, size_t size);

template <size_t N>
char* FormatSci(float value, int decimals, char (&buffer)[N]) {
  return FormatSci(value, decimals, buffer, N);
}
template <size_t N>
char* FormatPrefixed(float value, int lastIndex, int decimals, char sign, char (&buffer)[N]) {
  return FormatPrefixed(value, lastIndex, decimals, sign, buffer, N);
}
template <size_t N>
char* FormatPrefixed2(float value, char sign, char (&buffer)[N]) {
  return FormatPrefixed2(value, sign, buffer, N);
}
