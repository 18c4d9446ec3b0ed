/*
 * Drives SetupSave with timed key presses and checks the screens it shows, the stored setups and
 * the user's settings afterwards: full memory, replacement under an existing name, a declined
 * replacement, and empty names. The fixture rebuilds the table, opens the setup area and unparks,
 * as at power-on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/clocks.h"
#include "host/nv_words.h"
#include "host/screen_text.h"
#include "settings/settings_store.h"
#include "settings/setups.h"
#include "tests/support/all_state_reset_fixture.h"

namespace {

constexpr KeyIndex kTwo = KiF2;  // the 2 key in numeric mode

class SetupSaveTest : public AllStateResetFixture {
 protected:
  void SetUp() override {
    AllStateResetFixture::SetUp();
    ParamTableRebuild(0);
    SetupsOpen();
    SettingsUnpark();
  }
  // Runs SAVE SETUP with the keys pressed 200 ms apart, noting the visible text after each.
  void Save(const std::vector<int>& keys) {
    // Keys go 200 ms apart from 100 ms; the snapshot 50 ms before each key records the screen that
    // key answers.
    uint64_t t = 100;
    screens.clear();
    for (int k : keys) {
      At(t - 50, [this] { screens.push_back(Visible()); });
      PressAt(t, k);
      t += 200;
    }
    EXPECT_EQ(SetupSave(), 0);
  }
  static std::string Visible() {
    std::string all;
    for (const VisibleText& t : VisibleTexts()) all += t.text + "|";
    return all;
  }
  std::string NameOf(int32_t slot) {
    // Loading a slot overwrites the table, so the user's settings are parked around it.
    SettingsPark();
    SetupLoad(slot, nullptr);
    std::string name = ParamText(PAR_SETUP_NAME);
    SettingsUnpark();
    return name;
  }
  int32_t TemperatureOf(int32_t slot) {
    SettingsPark();
    SetupLoad(slot, nullptr);
    int32_t t = ParamGet(PAR_CABLE_TEMPERATURE);
    SettingsUnpark();
    return t;
  }
  std::vector<std::string> screens;
};

TEST_F(SetupSaveTest, FullMemoryIsReportedBeforeTheNameIsAsked) {
  SetSetupCount(maxSetups);
  Save({KiEsc});
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_NE(screens[0].find("SETUP MEMORY FULL|"), std::string::npos) << screens[0];
  EXPECT_EQ(screens[0].find("SAVE SETUP"), std::string::npos);
  EXPECT_EQ(SetupCount(), maxSetups);
}

TEST_F(SetupSaveTest, SavingUnderAnExistingNameReplacesIt) {
  SetSecondsCounter(1000);
  ParamSet(PAR_CABLE_TEMPERATURE, 111);
  Save({kTwo, KiEnter});  // "A"
  EXPECT_NE(screens[0].find("SAVE SETUP|"), std::string::npos) << screens[0];
  EXPECT_NE(screens[0].find("SETUP NAME|"), std::string::npos) << screens[0];
  ParamSet(PAR_CABLE_TEMPERATURE, 222);
  // DEL removes the A left in SETUP NAME by the previous save.
  Save({KiDel, kTwo, kTwo, KiEnter});  // "B"
  ASSERT_EQ(SetupCount(), 2);

  ParamSet(PAR_CABLE_TEMPERATURE, 333);
  SetSecondsCounter(5000);
  // The fourth snapshot is the replace question that F3 answers.
  Save({KiDel, kTwo, KiEnter, KiF3});  // "A" again: replace? YES
  EXPECT_NE(screens[3].find("A stored setup with the same SETUP NAME exists."), std::string::npos)
      << screens[3];
  EXPECT_EQ(SetupCount(), 2);
  // The old A is deleted and the new one appended, so B moves to slot 0.
  EXPECT_EQ(NameOf(0), "B");
  EXPECT_EQ(TemperatureOf(0), 222);
  EXPECT_EQ(NameOf(1), "A");  // now the last one, with the new data
  EXPECT_EQ(TemperatureOf(1), 333);
  // The loads of the name check did not leak into the user's settings.
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 333);
  EXPECT_STREQ(ParamText(PAR_SETUP_NAME), "A");
  EXPECT_EQ(ParamGet(PAR_SETUP_TIME), 5000);
  EXPECT_EQ(setupsState.settingsParked, 0);
}

TEST_F(SetupSaveTest, DecliningTheReplacementChangesNothing) {
  ParamSet(PAR_CABLE_TEMPERATURE, 111);
  Save({kTwo, KiEnter});
  // The words of slot 0 before the declined save, to show nothing was written.
  std::vector<int16_t> before(NvWords + kNvSetupSlots, NvWords + kNvSetupSlots + setupWords);
  ParamSet(PAR_CABLE_TEMPERATURE, 444);
  Save({KiEnter, KiF4});  // the same name "A": NO
  EXPECT_EQ(SetupCount(), 1);
  EXPECT_EQ(std::vector<int16_t>(NvWords + kNvSetupSlots, NvWords + kNvSetupSlots + setupWords),
            before);
  // The user's 444 survives the loads of the name check.
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 444);
}

TEST_F(SetupSaveTest, EmptyNamesAreEqualAndEscSavesNothing) {
  Save({KiEnter});
  EXPECT_EQ(SetupCount(), 1);
  EXPECT_EQ(NameOf(0), "");
  // The second empty name matches the first and F3 replaces it, so the count stays 1.
  Save({KiEnter, KiF3});
  EXPECT_EQ(SetupCount(), 1);
  // ESC ends the editor without a change: nothing is saved and the typed character is not kept.
  Save({kTwo, KiEsc});
  EXPECT_EQ(SetupCount(), 1);
  EXPECT_STREQ(ParamText(PAR_SETUP_NAME), "");
}

}  // namespace
