/*
 * Checks what a screen reader gets from the display's text runs: one line per run in the given
 * order, the highlighted run marked, and blank runs and the status-line clock dropped.
 */
#include "host/web/reader_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ReaderText, OneLinePerRunInOrderWithTheHighlightedMarked) {
  // The first run is the clock and the fourth is only spaces, so both are dropped.
  const std::vector<VisibleText> runs = {
      {.x = 0,
       .y = 0,
       .width = 90,
       .height = 8,
       .highlighted = false,
       .text = "17/12/2026-07:41:33"},
      {.x = 160, .y = 11, .width = 60, .height = 8, .highlighted = false, .text = "MAIN MENU"},
      {.x = 40, .y = 35, .width = 90, .height = 8, .highlighted = true, .text = "CABLE TESTS"},
      {.x = 40, .y = 45, .width = 30, .height = 8, .highlighted = false, .text = "   "},
      {.x = 40, .y = 55, .width = 90, .height = 8, .highlighted = false, .text = "DMM TESTS"},
  };
  EXPECT_EQ(ReaderText(runs), "MAIN MENU\nCABLE TESTS (selected)\nDMM TESTS\n");
  // No runs give an empty string.
  EXPECT_EQ(ReaderText({}), "");
  // A reading with a colon that is not a clock stays.
  EXPECT_EQ(
      ReaderText(
          {{.x = 0, .y = 0, .width = 9, .height = 8, .highlighted = false, .text = "Rx: 12.5 m"}}),
      "Rx: 12.5 m\n");
}

}  // namespace
