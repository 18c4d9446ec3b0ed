// A fresh instrument session on the headless platform for unit tests: the records reset, virtual
// time, and helpers to press keys at given instrument times and run the power-cycle loop until a
// quit, and checks that count themselves (tests/support/counted_checks.h). This half knows only
// the host core, so the host's own tests use it alone (HostStateResetFixture);
// tests/support/all_state_reset_fixture.h adds the firmware's reset.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <source_location>

#include "host/headless/headless_platform.h"
#include "host/host_state.h"
#include "host/instrument_session.h"
#include "host/key_input.h"
#include "host/keys.h"
#include "host/platform.h"
#include "host/power.h"
#include "host/power_cycle.h"
#include "tests/support/counted_checks.h"

class SessionFixture : public ::testing::Test {
 protected:
  // reset: ResetAllState for the firmware's tests, ResetHostState for the host core's own.
  explicit SessionFixture(void (*reset)()) : reset_(reset) {}

  void SetUp() override {
    Restart();
    // A test that waits for a key that never comes ends here instead of running forever.
    platform.Schedule(kWatchdogMs, [this] { platform.RequestQuit(); });
  }
  static constexpr uint64_t kWatchdogMs = 3600 * 1000;
  // Every counted check must have run. The platform dies with the test: the session ends first,
  // unbinding it and the hooks.
  void TearDown() override {
    ExpectChecksRan();
    session_.reset();
  }

  // As at the start of a new run of the program: every record reset (no hooks, no firmware),
  // then this platform bound again.
  void Restart() {
    session_.reset();
    session_.emplace(platform, nullptr, reset_);
  }

  // Presses a key button once at instrument time ms (from now).
  void PressAt(uint64_t ms, int key) {
    platform.Schedule(ms, [key] { KeyButtonEvent(key, 1); });
  }
  void At(uint64_t ms, std::function<void()> work) { platform.Schedule(ms, std::move(work)); }

  // A check at instrument time ms (from now), counted: one that has not run when its round
  // closes (ExpectChecksRan: when the screen returns, see ScreenFixture::RunScreen, or when the
  // test ends) fails the test at the line that scheduled it.
  void CheckAt(uint64_t ms, std::function<void()> check,
               std::source_location where = std::source_location::current()) {
    At(ms, checks_.Count(std::move(check), where));
  }
  // The same for a check that runs on some other occasion (a text appearing, a callback).
  std::function<void()> Counted(std::function<void()> check,
                                std::source_location where = std::source_location::current()) {
    return checks_.Count(std::move(check), where);
  }
  // Closes the round: every counted check so far must have run; one still waiting fails the
  // test and is dropped.
  void ExpectChecksRan() { checks_.Close(); }

  // Runs the power-cycle loop (with the given firmware) until instrument time ms, then quits.
  void RunLoopUntil(uint64_t ms, FirmwareEntryFn firmware) {
    SetFirmwareEntry(firmware);
    platform.ClearQuit();
    platform.Schedule(ms, [this] { platform.RequestQuit(); });
    session_->Run();
  }

  // Pumps until instrument time ms (outside the power-cycle loop).
  void PumpUntil(uint64_t ms) {
    bool done = false;
    platform.Schedule(ms - platform.Now(), [&done] { done = true; });
    while (!done) PumpMessages();
  }

  HeadlessPlatform platform;

 private:
  void (*reset_)();
  CountedChecks checks_;
  std::optional<InstrumentSession> session_;  // after the platform, so it ends first
};

// For the host core's own tests: the host records alone are reset.
class HostStateResetFixture : public SessionFixture {
 protected:
  HostStateResetFixture() : SessionFixture(ResetHostState) {}
};
