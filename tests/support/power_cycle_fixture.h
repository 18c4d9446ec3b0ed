// The whole instrument over several power cycles: each cycle presses the power key on, does its
// work in the main menu, and presses the power key off; Run checks that every cycle's work ran.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "firmware/firmware_main.h"
#include "host/power.h"
#include "tests/support/host_fixture.h"

class PowerCycleFixture : public HostFixture {
 protected:
  // Power on at `on`, off at `off` (ms from now), with work done in the main menu (on + 3 s).
  void PowerCycle(uint64_t on, uint64_t off, std::function<void()> whileOn) {
    PressAt(on, KiPower);
    At(on + 3000, [this, whileOn] {
      ASSERT_EQ(powerRecord.state, PowerOn);
      whileOn();
      ++cyclesChecked;
    });
    PressAt(off, KiPower);
    ++cycles;
  }
  // Runs the power-cycle loop until instrument time `until`; every cycle must have been checked.
  void Run(uint64_t until) {
    RunLoopUntil(until, FirmwareMain);
    EXPECT_EQ(cyclesChecked, cycles);
  }
  int cycles = 0, cyclesChecked = 0;
};
