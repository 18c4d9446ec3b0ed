// The settings across power cycles of the whole instrument.
#include <gtest/gtest.h>

#include "host/nv_words.h"
#include "settings/settings_store.h"
#include "settings/setups.h"
#include "tests/support/power_cycle_fixture.h"

namespace {

using SettingsPowerTest = PowerCycleFixture;

TEST_F(SettingsPowerTest, SettingsSurvivePowerCycles) {
  NvWords[100] = 7;  // the low words are cleared at the first start
  PowerCycle(100, 5000, [] {
    EXPECT_EQ(NvReadWord(100), 0);
    ParamSet(PAR_KEY_BEEP, 0);
    ParamSet(PAR_CABLE_TEMPERATURE, 42);
  });
  At(6000, [] {
    ParamTableRebuild(1);  // whatever the table holds while off
    NvWords[100] = 7;
  });
  PowerCycle(7000, 12000, [] {
    EXPECT_EQ(ParamGet(PAR_KEY_BEEP), 0);
    EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 42);
    EXPECT_EQ(NvReadWord(100), 7);  // not a first start
  });
  Run(13000);
}

TEST_F(SettingsPowerTest, SetupsSurviveAndAnImpossibleCountIsReset) {
  PowerCycle(100, 5000, [] {
    ParamSet(PAR_CABLE_TEMPERATURE, 55);
    SetupWrite(0);
    SetSetupCount(1);
  });
  PowerCycle(7000, 12000, [] {
    EXPECT_EQ(SetupCount(), 1);
    NvWords[kNvSetupCount] = 45;
  });
  PowerCycle(14000, 19000, [] { EXPECT_EQ(NvReadWord(kNvSetupCount), 0); });
  At(20000, [] { NvWords[kNvSetupCount] = -1; });
  PowerCycle(21000, 26000, [] { EXPECT_EQ(NvReadWord(kNvSetupCount), 0); });
  Run(27000);
}

TEST_F(SettingsPowerTest, LocaleLanguageOnlyAtTheFirstPowerOn) {
  platform.localeLanguage = 0x07;
  PowerCycle(100, 5000, [] {
    EXPECT_EQ(ParamGet(PAR_LANGUAGE), kLanguageGerman);  // GERMAN
    ParamSet(PAR_LANGUAGE, kLanguageItalian);            // the user chooses ITALIAN
  });
  PowerCycle(7000, 12000, [] { EXPECT_EQ(ParamGet(PAR_LANGUAGE), kLanguageItalian); });
  PowerCycle(14000, 19000, [] { EXPECT_EQ(ParamGet(PAR_LANGUAGE), kLanguageItalian); });
  Run(20000);
}

}  // namespace
