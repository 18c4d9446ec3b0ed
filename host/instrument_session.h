// One run of the instrument on a platform, from the reset of the records to the clean-up after
// the program quits. Every program and test that runs the firmware holds one while it runs, so
// nothing of one run (platform, firmware entry, power-off hook) leaks into the next. What a front
// end may know of the instrument while it runs (power, movie, keys, the displayed frame) it asks
// host/instrument_view.h.
#pragma once
#include <functional>

#include "host/platform.h"
#include "host/power_cycle.h"

class InstrumentSession {
 public:
  using ResetFn = void (*)();

  // Runs reset first (ResetAllState for the firmware, ResetHostState for the host core's own
  // tests: the host core does not know the firmware), then binds platform and sets firmware as
  // the entry of each power-on (null: none). The platform must outlive the session.
  InstrumentSession(Platform& platform, FirmwareEntryFn firmware, ResetFn reset);

  // Runs start (when given), then the power-cycle loop until the platform quits; returns the
  // quit's exit code (0 when the loop returns). start belongs to the run: it may pump messages
  // (setting the clock waits 100 ms), and a quit there ends the run as well.
  int Run(const std::function<void()>& start = {});

  // Unsets the power-off hook and the firmware entry and unbinds the platform; the other records
  // keep what the run left, for the program or test to read.
  ~InstrumentSession();

  InstrumentSession(const InstrumentSession&) = delete;
  InstrumentSession& operator=(const InstrumentSession&) = delete;
};
