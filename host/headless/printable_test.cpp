#include "host/headless/printable.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintableExcerpt, EscapesWhatATerminalWouldActOnAndKeepsText) {
  struct Case {
    std::string in;
    const char* out;
  };
  const Case cases[] = {
      {"MAIN MENU", "MAIN MENU"},
      {"\xD0\x9C\xD0\x95\xD0\x9D\xD0\xAE", "\xD0\x9C\xD0\x95\xD0\x9D\xD0\xAE"},  // МЕНЮ
      {"Ω 5 °C", "Ω 5 °C"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1b[2Jgone", "\\x1b[2Jgone"},
      {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
      {"del\x7f", "del\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"\xff\xfe", "\\xff\\xfe"},           // not UTF-8
      {"\xC3", "\\xc3"},                    // a cut character
      {"\xC0\xAF", "\\xc0\\xaf"},           // an overlong '/'
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"\xC2\x9B"
       "1m",
       "\\xc2\\x9b1m"},  // the C1 control sequence introducer
      // Characters that show nothing: a byte-order mark, a zero-width space, a right-to-left
      // override that would turn the rest of the message round.
      {"\xEF\xBB\xBFpower", "\\xef\\xbb\\xbfpower"},
      {"po\xE2\x80\x8Bwer", "po\\xe2\\x80\\x8bwer"},
      {"\xE2\x80\xAE"
       "reverse",
       "\\xe2\\x80\\xaereverse"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableExcerpt(c.in), c.out) << c.in;
}

TEST(PrintableExcerpt, CutsLongTextAtACharacter) {
  EXPECT_EQ(PrintableExcerpt(std::string(50'000'000, 'x'), 10), "xxxxxxxxxx...");
  EXPECT_EQ(PrintableExcerpt("0123456789", 10), "0123456789");
  EXPECT_EQ(PrintableExcerpt("ЖЖЖЖ", 2), "ЖЖ...");
  EXPECT_EQ(PrintableExcerpt(std::string(20, '\0'), 2), "\\x00\\x00...");
}

}  // namespace
