// A fresh instrument session on the headless platform for unit tests: the records reset, virtual
// time, and helpers to press keys at given instrument times and run the power-cycle loop until a
// quit. This half knows only the host core, so the host's own tests use it alone
// (HostOnlyFixture); tests/support/host_fixture.h adds the firmware's reset.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "host/headless/headless_platform.h"
#include "host/host_state.h"
#include "host/instrument_session.h"
#include "host/key_input.h"
#include "host/keys.h"
#include "host/platform.h"
#include "host/power.h"
#include "host/power_cycle.h"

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
  // The platform dies with the test: the session ends first, unbinding it and the hooks.
  void TearDown() override { session_.reset(); }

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
  std::optional<InstrumentSession> session_;  // after the platform, so it ends first
};

// For the host core's own tests: the host records alone are reset.
class HostOnlyFixture : public SessionFixture {
 protected:
  HostOnlyFixture() : SessionFixture(ResetHostState) {}
};
