// The self-counting checks of tests/support: a check that is never reached fails the test at the
// line that scheduled it, even when it would run later inside another screen.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "host/key_queue.h"
#include "tests/support/screen_fixture.h"

namespace {

// A screen that waits for ESC.
int UntilEsc(int16_t) {
  while (ReadKeyIndex() != KiEsc) {
  }
  return 0;
}

class CountedChecksTest : public ScreenFixture {};

TEST_F(CountedChecksTest, ChecksReachedInTheirScreenPass) {
  int ran = 0;
  CheckAt(100, [&] { ++ran; });
  At(200, Counted([&] { ++ran; }));
  PressAt(300, KiEsc);
  RunScreen(UntilEsc, 1000);
  EXPECT_EQ(ran, 2);
}

TEST_F(CountedChecksTest, ACheckLeftBehindByItsScreenFailsThereAndNeverRunsLater) {
  int ran = 0;
  PressAt(300, KiEsc);
  CheckAt(600, [&] { ++ran; });  // after the screen has returned
  EXPECT_NONFATAL_FAILURE(RunScreen(UntilEsc, 1000), "this check never ran");
  // The next screen runs past the time of the dropped check: it stays dropped.
  PressAt(800, KiEsc);
  RunScreen(UntilEsc, 1000);
  EXPECT_EQ(ran, 0);
}

TEST_F(CountedChecksTest, ACheckNeverCalledFailsWhenTheRoundCloses) {
  const std::function<void()> check = Counted([] {});
  EXPECT_NONFATAL_FAILURE(ExpectChecksRan(), "this check never ran");
  check();  // dropped: running it now counts for nothing
  ExpectChecksRan();
}

TEST_F(CountedChecksTest, TheFailureNamesTheLineThatScheduledTheCheck) {
  CheckAt(100, [] {});
  const int line = __LINE__ - 1;
  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    ExpectChecksRan();
  }
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).file_name()).find("counted_checks_test.cpp"),
            std::string::npos);
  EXPECT_EQ(failures.GetTestPartResult(0).line_number(), line);
}

}  // namespace
