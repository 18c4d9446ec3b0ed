/*
 * Tests the store side of the settings: slot sizes derived from the table, the form of the build
 * stamp, when ParamTableRebuild keeps values, the reset of an impossible setup count, the parking
 * of the user's settings, the once-per-run locale language and the power-on order that restores
 * the current-settings slot. Each test begins from ResetAllState, so the store starts empty.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "firmware/reset_all.h"
#include "host/headless/headless_platform.h"
#include "host/instrument_session.h"
#include "host/nv_words.h"
#include "settings/param_table.h"
#include "settings/setups.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllState(); }
};

TEST_F(SettingsStoreTest, SlotSizesFollowFromTheTable) {
  EXPECT_EQ(settingsWords, 144);
  EXPECT_EQ(setupWords, 31);
  EXPECT_EQ(maxSetups, 44);
  // 44 setups of 31 words from word 1024 end at 1024 + 44 * 31 = 2388, where the current-settings
  // slot begins.
  EXPECT_EQ(SetupSlotStart(0), 1024u);
  EXPECT_EQ(SetupSlotStart(maxSetups), 2388u);  // the current-settings slot
  // The current-settings slot must end before the result data.
  EXPECT_LE(SetupSlotStart(maxSetups) + settingsWords, kNvResultData);
}

TEST_F(SettingsStoreTest, BuildStampHasTheFormOfTheBuildDateAndTime) {
  std::string stamp = BuildStamp;
  ASSERT_EQ(stamp.size(), 20u);
  // "Mmm dd yyyy hh:mm:ss"; the day may have a leading blank.
  const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  // A real month abbreviation starts at a multiple of 3 in the joined list.
  EXPECT_EQ(months.find(stamp.substr(0, 3)) % 3, 0u) << stamp;
  const char* pattern = "aaa_dd_dddd_dd:dd:dd";
  for (size_t i = 3; i < stamp.size(); ++i) {
    char c = stamp[i];
    switch (pattern[i]) {
      case 'd':
        // Position 4 is the day's first digit, which may be a blank before a one-digit day.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (i == 4 && c == ' ')) << stamp;
        break;
      case '_':
        EXPECT_EQ(c, ' ') << stamp;
        break;
      default:
        EXPECT_EQ(c, pattern[i]) << stamp;
    }
  }
}

TEST_F(SettingsStoreTest, RebuildKeepsValuesOnlyForThisBuildsStore) {
  EXPECT_EQ(ParamTableRebuild(0), 1);  // the store is empty: foreign
  EXPECT_EQ(ParamTableRebuild(0), 0);  // now it holds our stamp
  char stamp[21] = {};
  NvReadWords(reinterpret_cast<int16_t*>(stamp), kNvBuildStamp, kBuildStampWords);
  EXPECT_STREQ(stamp, BuildStamp);

  ParamSet(PAR_CABLE_TEMPERATURE, 1500);
  std::strcpy(ParamText(PAR_OPERATOR_S_NAME), "ANNA");
  ParamSetGroup(PAR_WIRE_CROSS_SECTION, GRP_HIDDEN);
  EXPECT_EQ(ParamTableRebuild(0), 0);
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 999);  // kept and checked
  EXPECT_STREQ(ParamText(PAR_OPERATOR_S_NAME), "ANNA");
  EXPECT_EQ(ParamGroupAt(ParamFind(PAR_WIRE_CROSS_SECTION)),
            GRP_EDIT);  // groups go back to their initial state

  ParamSet(PAR_LANGUAGE, kLanguageItalian);
  EXPECT_EQ(ParamTableRebuild(1), 0);  // reset: every value initial, every text empty
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 80);
  EXPECT_EQ(ParamGet(PAR_LANGUAGE), kLanguageEnglish);
  EXPECT_STREQ(ParamText(PAR_OPERATOR_S_NAME), "");

  ParamSet(PAR_CABLE_TEMPERATURE, 100);
  // Flipping one bit of a stamp word makes the stamp foreign, so the next rebuild drops the value
  // 100 and returns 1.
  NvWords[kNvBuildStamp + 3] ^= 1;  // another build's stamp
  EXPECT_EQ(ParamTableRebuild(0), 1);
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 80);
}

TEST_F(SettingsStoreTest, SetupsOpenResetsAnImpossibleCount) {
  struct Case {
    int16_t stored, after;
    int result;
  };
  // 45 is above maxSetups and -1 is below 0: both are reset to 0 and SetupsOpen returns 1, while
  // 44, 0 and 3 stay.
  const Case cases[] = {{45, 0, 1}, {-1, 0, 1}, {44, 44, 0}, {0, 0, 0}, {3, 3, 0}};
  for (const Case& c : cases) {
    NvWords[kNvSetupCount] = c.stored;
    setupsState.settingsParked = 0;
    EXPECT_EQ(SetupsOpen(), c.result) << c.stored;
    EXPECT_EQ(NvReadWord(kNvSetupCount), c.after) << c.stored;
    // Opening leaves the settings parked in every case.
    EXPECT_EQ(setupsState.settingsParked, kParked);
  }
}

TEST_F(SettingsStoreTest, ParkedSettingsComeBackAndAreNotOverwritten) {
  ParamTableRebuild(0);
  ParamSet(PAR_CABLE_TEMPERATURE, 123);
  SettingsPark();
  EXPECT_EQ(setupsState.settingsParked, kParked);
  ParamSet(PAR_CABLE_TEMPERATURE, 456);  // the table shows something else meanwhile
  // While parked, the save leaves the slot alone, so the unpark brings back 123 and not 456.
  SettingsSave();                        // parked: the slot keeps the user's settings
  SettingsUnpark();
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 123);
  EXPECT_EQ(setupsState.settingsParked, 0);

  ParamSet(PAR_CABLE_TEMPERATURE, 321);
  SettingsUnpark();  // not parked: nothing happens
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 321);
  SettingsSave();
  ParamSet(PAR_CABLE_TEMPERATURE, 0);
  // With the parked mark forced, unpark reloads the slot written by the last save, 321.
  setupsState.settingsParked = kParked;
  SettingsUnpark();
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 321);
}

TEST_F(SettingsStoreTest, LocaleChoosesTheLanguageOncePerProgramRun) {
  struct Case {
    int locale;
    int32_t language;
  };
  // 0x09 and 0x1B leave English; 0x0407 and 0x0C10 reduce to 0x07 and 0x10 under the 10-bit mask.
  const Case cases[] = {{0x07, kLanguageGerman},   {0x10, kLanguageItalian},
                        {0x19, kLanguageRussian},  {0x09, kLanguageEnglish},
                        {0x1B, kLanguageEnglish},  {0x0407, kLanguageGerman},
                        {0x0C10, kLanguageItalian}};
  HeadlessPlatform platform;
  for (const Case& c : cases) {
    // Each case builds a new session with ResetAllState, so LanguageFromLocale acts again.
    InstrumentSession session(platform, nullptr, ResetAllState);
    platform.localeLanguage = c.locale;
    ParamTableRebuild(0);
    LanguageFromLocale();
    EXPECT_EQ(ParamGet(PAR_LANGUAGE), c.language) << std::hex << c.locale;

    ParamSet(PAR_LANGUAGE, kLanguageItalian);
    LanguageFromLocale();  // a later power-on keeps the user's choice
    EXPECT_EQ(ParamGet(PAR_LANGUAGE), kLanguageItalian);
  }
}

TEST_F(SettingsStoreTest, PowerOnOrderRestoresTheUsersSettings) {
  // First power-on of the program run on an empty store.
  auto powerOn = [] {
    // Rebuild, open the setup area, erase the setups only when the stamp was foreign, then unpark
    // and save the user's settings; the unpark is what brings back 55 and the name after the table
    // was reset.
    int changed = ParamTableRebuild(0);
    SetupsOpen();
    if (changed) SetupsErase(false);
    SettingsUnpark();
    SettingsSave();
    return changed;
  };
  EXPECT_EQ(powerOn(), 1);
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 80);
  ParamSet(PAR_CABLE_TEMPERATURE, 55);
  std::strcpy(ParamText(PAR_SETUP_NAME), "MY SETUP");
  SettingsSave();  // power-off

  ParamTableRebuild(1);  // whatever the table held in between
  EXPECT_EQ(powerOn(), 0);
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 55);
  EXPECT_STREQ(ParamText(PAR_SETUP_NAME), "MY SETUP");
}

}  // namespace
