// Fixed-point numbers as the editors and the parameter screens show them: an integer count of
// 10^-d units, right-aligned in a field whose width follows from the limits of the value.
#pragma once
#include <cstdint>

// The stored values that mean "no value set"; shown as an empty field.
constexpr int32_t NoValue16 = -32768;
constexpr int32_t NoValue32 = INT32_MIN;

// Large enough for every text the formatting below produces (at most 12 characters).
constexpr int kFixedTextSize = 16;

// 9, 99, ... 99999999 for n = 1-8; 999999999 for any other n.
int32_t MaxForDigits(int32_t n);

// Cells of a field for values from min to max: the digits of the larger magnitude plus two (one
// for the sign, one for the point), at most 10.
int32_t FieldWidth(int32_t min, int32_t max);

// Writes value / 10^decimals right-aligned in FieldWidth(min, max) characters, with at least one
// digit before the point and exactly `decimals` after it. Decimals above 9 count as 9, negative
// ones as 0, so the text always fits kFixedTextSize bytes.
void FormatFixed(char* buffer, int32_t value, int32_t decimals, int32_t min, int32_t max);

// As FormatFixed, but the no-value marker gives an empty text. The 16-bit form compares the low
// 16 bits of the value with NoValue16.
void FormatValue16(char* buffer, int32_t value, int32_t decimals, int32_t min, int32_t max);
void FormatValue32(char* buffer, int32_t value, int32_t decimals, int32_t min, int32_t max);
