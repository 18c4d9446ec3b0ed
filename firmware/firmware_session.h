// The instrument session of the programs: every record reset, the firmware run on each power-on.
#pragma once

#include "firmware/firmware_main.h"
#include "firmware/reset_all.h"
#include "host/instrument_session.h"

inline InstrumentSession FirmwareSession(Platform& platform) {
  return InstrumentSession(platform, FirmwareMain, ResetAllState);
}
