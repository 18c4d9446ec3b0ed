#include "host/instrument_session.h"

#include <gtest/gtest.h>

#include "host/host_state.h"
#include "host/power.h"

namespace {

// A platform that quits at its first wait, by returning false or by throwing the quit itself
// with an exit code, as a window system may.
class QuittingPlatform : public Platform {
 public:
  explicit QuittingPlatform(int throwCode = 0) : throwCode_(throwCode) {}
  bool WaitAndDispatch() override {
    if (throwCode_ != 0) throw HostQuit{throwCode_};
    return false;
  }
  void InvalidateDisplay() override {}
  int StartOneShot(uint32_t, void (*)()) override { return 0; }
  void StopOneShot(int) override {}
  bool AskYesNo(const char*, const char*) override { return false; }
  void ShowError(const char*, const char*) override {}
  void ShowInfo(const char*, const char*) override {}
  void SetMenuCheck(int, bool) override {}
  void RequestQuit() override {}
  int LocalePrimaryLanguage() override { return 0x09; }
  LocalDateTime LocalTime() override { return {2000, 1, 1, 0, 0, 0}; }

 private:
  int throwCode_;
};

void Firmware() {}
void Hook() {}

// What the session's reset found bound when it ran.
Platform* boundAtReset;
FirmwareEntryFn entryAtReset;
void RecordingReset() {
  boundAtReset = platformRecord.current;
  entryAtReset = powerCycle.firmwareEntry;
  ResetHostState();
}

TEST(InstrumentSession, ResetsFirstThenBindsAndUnbindsEverythingAtTheEnd) {
  QuittingPlatform earlier, platform;
  SetPlatform(&earlier);  // what a run before left behind
  SetFirmwareEntry(Hook);
  SetPowerOffHook(Hook);
  powerRecord.state = PowerOn;
  {
    InstrumentSession session(platform, Firmware, RecordingReset);
    EXPECT_EQ(boundAtReset, &earlier);
    EXPECT_EQ(entryAtReset, Hook);
    EXPECT_EQ(platformRecord.current, &platform);
    EXPECT_EQ(powerCycle.firmwareEntry, Firmware);
    EXPECT_EQ(powerCycle.powerOffHook, nullptr);
    EXPECT_EQ(powerRecord.state, PowerOff);
    SetPowerOffHook(Hook);  // set during the run, as the monkey does
  }
  EXPECT_FALSE(HasPlatform());
  EXPECT_EQ(powerCycle.firmwareEntry, nullptr);
  EXPECT_EQ(powerCycle.powerOffHook, nullptr);
}

TEST(InstrumentSession, RunReturnsTheExitCodeOfTheQuit) {
  for (int code : {0, 3}) {
    QuittingPlatform platform(code);
    InstrumentSession session(platform, Firmware, ResetHostState);
    EXPECT_EQ(session.Run(), code);
    EXPECT_EQ(platformRecord.current, &platform);  // still bound until the session ends
    // A quit while the start pumps ends the run too.
    bool started = false;
    EXPECT_EQ(session.Run([&started] {
      started = true;
      PumpMessages();
    }),
              code);
    EXPECT_TRUE(started);
  }
}

}  // namespace
