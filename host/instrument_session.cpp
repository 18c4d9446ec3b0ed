/*
 * Wraps one firmware run: the constructor resets and binds, Run turns a HostQuit into its exit
 * code, and the destructor unbinds.
 */
#include "host/instrument_session.h"

#include "host/power.h"

InstrumentSession::InstrumentSession(Platform& platform, FirmwareEntryFn firmware, ResetFn reset) {
  // Reset comes first because ResetHostState also clears the platform record, so resetting after
  // SetPlatform would undo the binding.
  reset();
  SetPlatform(&platform);
  SetFirmwareEntry(firmware);
}

int InstrumentSession::Run(const std::function<void()>& start) {
  try {
    if (start) start();
    PowerCycleLoop();
  } catch (const HostQuit& quit) {
    return quit.exitCode;
  }
  return 0;
}

InstrumentSession::~InstrumentSession() {
  SetPowerOffHook(nullptr);
  SetFirmwareEntry(nullptr);
  ResetPlatformState();
}
