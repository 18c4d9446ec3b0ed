/*
 * Checks the three formatters against tables of expected strings: prefix choice and cutting,
 * two-digit scale labels, rounding in the scientific form, non-finite input and buffers too short
 * for the text. Each call passes a char array, so the template overloads supply its size.
 */
#include "ui/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

TEST(NumberFormatTest, PrefixedKeepsLengthAndChoosesPrefix) {
  struct Case {
    float value;
    int lastIndex, decimals;
    char sign;
    const char* expected;
  };
  // For 1234.5 the largest scale not above it is 1e3, the quotient prints as 1.234 with three
  // decimals, the cut to five characters keeps it and k follows.
  const Case cases[] = {
      {1234.5f, 4, 3, 0, "1.234k"},  // the double quotient lies just below 1.2345
      {12345.0f, 4, 3, 0, "12.34k"},
      {123456.0f, 4, 3, 0, "123.4k"},
      {0.0047f, 4, 3, 0, "4.700m"},
      {0.0f, 4, 3, 0, "0.000"},  // no prefix for zero
      {-12.5f, 4, 3, 0, "-12.50 "},
      {12.5f, 4, 3, '+', "+12.50 "},
      {12.5f, 4, 3, ' ', " 12.50 "},
      {-12.5f, 4, 3, '+', "-12.50 "},  // negative values always get '-'
      {999.9f, 3, 1, 0, "999 "},       // a cut that ends on the point drops it
      {47e-12f, 4, 3, 0, "47.00p"},
      {2.2e12f, 4, 3, 0, "2.200T"},
      {2e16f, 4, 3, 0, "2.000e+16"},
      {-2e16f, 4, 3, 0, "-2.000e+16"},
      {5e-13f, 4, 3, 0, "5.000e-13"},
  };
  for (const Case& c : cases) {
    char buffer[32];
    EXPECT_STREQ(FormatPrefixed(c.value, c.lastIndex, c.decimals, c.sign, buffer), c.expected)
        << c.value;
  }
}

TEST(NumberFormatTest, PrefixedTwoDigitsForScaleLabels) {
  struct Case {
    float value;
    char sign;
    const char* expected;
  };
  // For 5.0 the unit prefix applies, %4.2g prints three blanks and a 5, and the single-digit rule
  // makes that " 5.0"; 0.099 lies below 0.0995, so m is chosen with quotient 99.
  const Case cases[] = {
      {150.0f, 0, "0.15k"}, {5.0f, 0, " 5.0 "},    {12.0f, 0, "  12 "},    {0.099f, 0, "  99m"},
      {0.0f, 0, " 0.0"},    {1e14f, 0, "1.0e+14"}, {-150.0f, 0, "-0.15k"}, {5.0f, '+', "+ 5.0 "},
      {99.4f, 0, "  99 "},  {100.0f, 0, " 0.1k"},  {2e-13f, 0, " 0.2p"},   {5e-14f, 0, "5.0e-14"},
  };
  for (const Case& c : cases) {
    char buffer[32];
    EXPECT_STREQ(FormatPrefixed2(c.value, c.sign, buffer), c.expected) << c.value;
  }
}

TEST(NumberFormatTest, ScientificRoundsOnlyInTheFormatting) {
  struct Case {
    float value;
    int decimals;
    const char* expected;
  };
  // 9.96 needs no scaling, so %.1f rounds the mantissa itself to 10.0.
  const Case cases[] = {
      {9.96f, 1, "10.0e+00"},   {0.0f, 3, "0.000e+00"}, {-1500.0f, 2, "-1.50e+03"},
      {0.00025f, 1, "2.5e-04"}, {1e20f, 0, "1e+20"},
  };
  for (const Case& c : cases) {
    char buffer[32];
    EXPECT_STREQ(FormatSci(c.value, c.decimals, buffer), c.expected) << c.value;
  }
}

TEST(NumberFormatTest, NonFiniteValuesEndAndNothingOverrunsTheBuffer) {
  char buffer[32];
  EXPECT_STREQ(FormatSci(std::numeric_limits<float>::infinity(), 1, buffer), "inf");
  // A magnitude of infinity fails the <= limit test, so the scientific form is used and prints the
  // sign.
  EXPECT_STREQ(FormatPrefixed(-std::numeric_limits<float>::infinity(), 4, 3, 0, buffer), "-inf");
  // NaN fails the limit test of FormatPrefixed2 too, and FormatSci prints it without scaling.
  EXPECT_STREQ(FormatPrefixed2(std::nanf(""), 0, buffer), "nan");

  // Guard bytes after a short buffer stay untouched, and the text is zero-ended.
  struct Guarded {
    char text[5];
    char guard[4];
  } g;
  auto check = [&](const char* what) {
    EXPECT_EQ(std::string(g.guard, 4), "####") << what;
    EXPECT_LT(std::strlen(g.text), sizeof g.text) << what;
  };
  std::memcpy(g.guard, "####", 4);
  FormatPrefixed(-123456.0f, 8, 6, 0, g.text);
  check("prefixed");
  FormatPrefixed2(150.0f, '+', g.text);
  check("prefixed2");
  FormatSci(-3e-20f, 10, g.text);
  check("sci");
}

}  // namespace
