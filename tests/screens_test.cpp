// What the screens show beyond their pictures (those are compared by the scenarios'
// expect-shot commands, see tests/golden/README.md).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/cli/runner.h"
#include "host/screen_text.h"

namespace {

// Runs a script from power-off on a fresh instrument with a fixed clock.
void RunScript(const std::string& script, LocalDateTime clock = {2026, 3, 14, 9, 26, 53}) {
  RunOptions options;
  options.scriptText = script;
  options.clock = clock;
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
}

TEST(Screens, AboutShowsEightRowsFromDeviceTypeToSoftwareVersion) {
  RunScript("power\nwait 3s\nup\nenter\n");
  std::vector<VisibleText> labels;
  for (const VisibleText& t : VisibleTexts())
    if (t.x == 10) labels.push_back(t);
  ASSERT_EQ(labels.size(), 8u);
  EXPECT_EQ(labels.front().text, "DEVICE TYPE");
  EXPECT_EQ(labels.front().y, 35);
  EXPECT_EQ(labels.back().text, "SOFTWARE VERSION");
  EXPECT_EQ(labels.back().y, 112);
}

TEST(Screens, StatusLineFollowsTheClockOverALeapDay) {
  // Three seconds after start (power, then 2.7 s): 23:59:58 on 29/02 has become the next day.
  RunScript("power\nwait 2700ms\n", {2024, 2, 29, 23, 59, 58});
  bool seen = false;
  for (const VisibleText& t : VisibleTexts()) seen |= t.text == "01/03/2024-00:00:01";
  EXPECT_TRUE(seen);
}

}  // namespace
