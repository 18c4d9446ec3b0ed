/*
 * Checks the fixed-point helpers against tables of expected results: digit maxima and field
 * widths, the right-aligned text FormatFixed produces for assorted values, decimals and limits,
 * and the empty text given for the no-value markers.
 */
#include "ui/fixed_point.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FixedPointTest, MaxForDigitsAndFieldWidth) {
  const int32_t maxima[] = {999999999, 9,      99,      999,      9999,
                            99999,     999999, 9999999, 99999999, 999999999};
  // Index 0 expects nine nines, since n = 0 is one of the "any other n" values.
  for (int32_t n = 0; n <= 9; ++n) EXPECT_EQ(MaxForDigits(n), maxima[n]) << n;
  EXPECT_EQ(MaxForDigits(-1), 999999999);

  struct Case {
    int32_t min, max, width;
  };
  // Worked widths: -20..10 has two digits plus sign and point, so 4; 0..10000000 has eight digits,
  // so 10; 0..0 still counts one digit, so 3; INT32_MIN..0 is capped at 10.
  const Case cases[] = {
      {0, 5, 3},      {-20, 10, 4}, {0, 65535, 7},      {0, 10000000, 10}, {0, 9999999, 9},
      {-999, 999, 5}, {0, 0, 3},    {INT32_MIN, 0, 10}, {-99999, 10, 7},   {0, 999999999, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldWidth(c.min, c.max), c.width) << c.min << " " << c.max;
}

TEST(FixedPointTest, FormatFixedPlacesPointSignAndWidth) {
  struct Case {
    int32_t value, decimals, min, max;
    const char* text;
  };
  // For 1000 with two decimals in 1..30000 the field is 5 + 2 = 7 cells, and "10.00" takes five of
  // them, so two blanks lead.
  const Case cases[] = {
      {5, 2, 0, 999, " 0.05"},
      {1234, 2, -9999, 9999, " 12.34"},
      {-1234, 2, -9999, 9999, "-12.34"},
      {-5, 2, -999, 999, "-0.05"},
      {12, 1, -99, 99, " 1.2"},
      {1000, 2, 1, 30000, "  10.00"},
      {1753, 3, 0, 999999, "   1.753"},
      {1000, 0, 1, 32000, "   1000"},
      {-7, 0, -99, 99, "  -7"},
      {123456, 1, 0, 9, "12345.6"},  // wider than the field: nothing is cut
      {INT32_MIN, 9, INT32_MIN, 0, "-2.147483648"},
      {5, 31, 0, 9, "0.000000005"},  // more than nine decimals count as nine
  };
  for (const Case& c : cases) {
    char text[kFixedTextSize];
    FormatFixed(text, c.value, c.decimals, c.min, c.max);
    EXPECT_EQ(std::string(text), c.text) << c.value << " d" << c.decimals;
  }
}

TEST(FixedPointTest, NoValueMarkersFormatAsEmpty) {
  char text[kFixedTextSize];
  FormatValue16(text, NoValue16, 1, 1, 30000);
  EXPECT_STREQ(text, "");
  // 0x18000 has low 16 bits 0x8000, which read as a signed 16-bit value is -32768.
  FormatValue16(text, 0x18000, 1, 1, 30000);  // only the low 16 bits are compared
  EXPECT_STREQ(text, "");
  FormatValue32(text, NoValue32, 3, 0, 999999);
  EXPECT_STREQ(text, "");
  FormatValue32(text, NoValue16, 0, -99999, 0);  // a 16-bit marker is a number in 32 bits
  EXPECT_STREQ(text, " -32768");
  FormatValue16(text, 80, 1, -999, 999);
  EXPECT_STREQ(text, "  8.0");
}

}  // namespace
