// A screen of the instrument run by itself in a unit test: every record fresh, the parameter table
// built, the display cleared. RunScreen runs a screen with the keys and checks scheduled so far;
// a screen that has not returned by a given time fails the test and is left with ESC, so the test
// ends instead of waiting for ever. Every check scheduled for the screen (CheckAt, Counted) must
// have run by the time it returns.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "host/key_input.h"
#include "host/keys.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/all_state_reset_fixture.h"
#include "ui/screen_frame.h"

class ScreenFixture : public AllStateResetFixture {
 protected:
  void SetUp() override {
    AllStateResetFixture::SetUp();
    ParamTableRebuild(0);
    ClearScreen();
  }

  // Runs screen(0), which must return 0 by instrument time `until` (from now); otherwise the test
  // fails and `escapes` ESC presses leave the screen from as deep as it may be.
  void RunScreen(int (*screen)(int16_t), uint64_t until, int escapes = 1) {
    auto returned = std::make_shared<bool>(false);
    At(until, [this, returned, escapes] {
      if (*returned) return;  // a later screen of the same test is not disturbed
      timedOut = true;
      for (int i = 0; i < escapes; ++i) KeyButtonEvent(KiEsc, 1);
    });
    EXPECT_EQ(screen(0), 0);
    *returned = true;
    EXPECT_FALSE(timedOut) << "the screen did not return";
    ExpectChecksRan();
  }

  bool timedOut = false;
};
