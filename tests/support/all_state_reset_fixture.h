// A fresh instrument for the firmware's unit tests: every record of every subsystem reset
// (ResetAllState), on the headless platform with virtual time (see
// tests/support/session_fixture.h for the helpers).
#pragma once
#include "firmware/reset_all.h"
#include "tests/support/session_fixture.h"

class AllStateResetFixture : public SessionFixture {
 protected:
  AllStateResetFixture() : SessionFixture(ResetAllState) {}
};
