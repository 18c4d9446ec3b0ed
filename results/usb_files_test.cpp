/*
 * Tests the USB transfers against MemoryStick, a stick held in a map keyed by folder and name
 * whose writes can be forced to fail. Setups are stored with StoreSetup, exported, erased, loaded
 * back and compared word for word through SetupWords. Other tests check that incompatible files or
 * too few free slots leave setup memory unchanged, and that write failures and an empty report
 * choice show the instrument's message. RunAndLook runs the waiting firmware code on the simulated
 * platform, taking a snapshot of the screen at one time and pressing ESC at another.
 */
#include "results/usb_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/nv_words.h"
#include "host/screen_text.h"
#include "results/result_memory.h"
#include "results/usb_transfer.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "settings/setups.h"
#include "tests/support/all_state_reset_fixture.h"
#include "ui/catalogue.h"

namespace {

// A stick in memory; every write can be made to fail with a given status.
class MemoryStick : public UsbStick {
 public:
  UsbStatus Put(UsbFolder folder, const std::string& name, std::string_view bytes) override {
    // A forced status fails the write before anything is stored, so files stays empty.
    if (failWrites != UsbStatus::Ok) return failWrites;
    files[{folder, name}] = std::string(bytes);
    return UsbStatus::Ok;
  }
  UsbStatus List(UsbFolder folder, std::vector<std::string>& names) override {
    names.clear();
    for (const auto& [key, bytes] : files)
      if (key.first == folder) names.push_back(key.second);
    return UsbStatus::Ok;
  }
  UsbStatus Get(UsbFolder folder, const std::string& name, std::string& bytes) override {
    auto it = files.find({folder, name});
    // An unknown name reads as a read error.
    if (it == files.end()) return UsbStatus::ReadError;
    bytes = it->second;
    return UsbStatus::Ok;
  }
  std::vector<std::string> Setups() {
    std::vector<std::string> out;
    for (const auto& [key, bytes] : files)
      if (key.first == UsbFolder::Setup) out.push_back(bytes);
    return out;
  }
  std::map<std::pair<UsbFolder, std::string>, std::string> files;
  UsbStatus failWrites = UsbStatus::Ok;
};

void StoreSetup(const char* name, int32_t length) {
  const int position = ParamFind(PAR_SETUP_NAME);
  // Writes the name into the parameter's own text buffer, cut to its size.
  std::snprintf(ParamTextAt(position), static_cast<size_t>(ParamTextSize(position)), "%s", name);
  ParamSet(PAR_CABLE_LENGTH, length);
  // Saves the live settings as a new slot after the stored ones, then counts it.
  SetupWrite(SetupCount());
  SetSetupCount(SetupCount() + 1);
}

std::vector<int16_t> SetupWords() {
  // One block covering every stored slot, starting where slot 0 starts.
  std::vector<int16_t> words(static_cast<size_t>(SetupCount() * setupWords));
  NvReadWords(words.data(), SetupSlotStart(0), static_cast<uint32_t>(words.size()));
  return words;
}

class UsbFilesTest : public AllStateResetFixture {
 protected:
  void SetUp() override {
    AllStateResetFixture::SetUp();
    // Each test starts with a rebuilt table, no setups, no results, and the memory stick as the
    // platform's stick.
    ParamTableRebuild(0);
    SetupsErase(false);
    ResultsErase(0);
    platform.usb = &stick;
  }
  // Runs `work` on the platform (it waits as the firmware does) and looks at the screen after
  // lookMs; ESC at escMs ends a message that waits for it (both counted from now).
  std::string RunAndLook(std::function<void()> work, uint64_t lookMs, uint64_t escMs) {
    std::string seen;
    // Records each visible text run, one per line, at lookMs.
    At(lookMs, [&] {
      for (const VisibleText& t : VisibleTexts()) seen += t.text + "\n";
    });
    PressAt(escMs, KiEsc);
    // work starts 1 ms from now, after the snapshot and ESC are scheduled; pumping goes on 500 ms
    // past ESC.
    At(1, work);
    PumpUntil(platform.Now() + escMs + 500);
    return seen;
  }
  MemoryStick stick;
};

TEST_F(UsbFilesTest, SetupsComeBackWordForWord) {
  StoreSetup("G", 100);
  StoreSetup("CABLE 7", 2000);
  const std::vector<int16_t> before = SetupWords();
  // The snapshot at 500 ms and ESC at 3000 ms fall around the one-second OK notice.
  RunAndLook([this] { PutSetupFiles(stick); }, 500, 3000);
  ASSERT_EQ(stick.Setups().size(), 2u);
  SetupsErase(false);
  ASSERT_EQ(LoadSetupFiles(stick.Setups()), 1);
  EXPECT_EQ(SetupCount(), 2);
  EXPECT_EQ(SetupWords(), before);
}

// A file that is damaged, of another form or made for other setups changes nothing, even
// together with sound files.
TEST_F(UsbFilesTest, AnIncompatibleFileLoadsNothing) {
  StoreSetup("G", 100);
  const std::string sound = FormatSetupFile(SetupFileEntries(0));
  std::string damaged = sound;
  // Flips the lowest bit of one character in the file so its content no longer matches.
  damaged[damaged.find("257 ") + 4] ^= 1;
  std::vector<SetupFileEntry> shorter = SetupFileEntries(0);
  shorter.pop_back();
  std::vector<SetupFileEntry> otherParameter = SetupFileEntries(0);
  otherParameter[1].paramId = PAR_RESULT_TIME;
  const std::vector<int16_t> before = SetupWords();
  for (const std::string& bad :
       {damaged, FormatSetupFile(shorter), FormatSetupFile(otherParameter), std::string("x")}) {
    // The sound file comes first, so rejecting the bad one must also keep the sound one out.
    EXPECT_EQ(LoadSetupFiles({sound, bad}), 0);
    EXPECT_EQ(SetupCount(), 1);
    EXPECT_EQ(SetupWords(), before);
  }
}

TEST_F(UsbFilesTest, NoFreeSlotLoadsNothing) {
  // Fills every setup slot.
  for (int32_t i = 0; i < maxSetups; ++i) StoreSetup("S", i);
  const std::string file = FormatSetupFile(SetupFileEntries(0));
  EXPECT_EQ(LoadSetupFiles({file}), -1);
  EXPECT_EQ(SetupCount(), maxSetups);
}

TEST_F(UsbFilesTest, AFailedWriteShowsTheInstrumentsMessage) {
  const struct {
    UsbStatus status;
    const char* message;
  } cases[] = {{UsbStatus::Full, "USB Stick full"},
               {UsbStatus::WriteError, "USB Stick write error"},
               {UsbStatus::NoDevice, "No device"}};
  for (const auto& c : cases) {
    stick.failWrites = c.status;
    // HTML and CSV switched on, so reports are built and writes attempted.
    const int16_t switches[4] = {0, 0, 1, 1};
    const std::string seen =
        RunAndLook([this, &switches] { PutResultReports(stick, switches); }, 2000, 3000);
    // The message has to be on screen at 2000 ms, before ESC at 3000 ms dismisses it.
    EXPECT_NE(seen.find(c.message), std::string::npos) << seen;
    EXPECT_TRUE(stick.files.empty());
  }
}

TEST_F(UsbFilesTest, NoReportSwitchedOnSaysSoAndWritesNothing) {
  const int16_t switches[4] = {1, 0, 0, 0};  // the reserved word is no report
  const std::string seen =
      RunAndLook([this, &switches] { PutResultReports(stick, switches); }, 500, 1000);
  EXPECT_NE(seen.find("No function configured."), std::string::npos) << seen;
  EXPECT_TRUE(stick.files.empty());
}

}  // namespace
