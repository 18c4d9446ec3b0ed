/*
 * Exercises the setup slots against the host word store. SetUp leaves no setups and a settings
 * slot that is not parked. The Store helper writes the next slot and then raises the count word
 * directly. The tests check the exact words of a slot, loads that skip excluded or unlisted
 * parameters, the checks run on loaded values, the moves made by delete, erase, and slot numbers
 * outside the store.
 */
#include "settings/setups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/reset_all.h"
#include "host/nv_words.h"
#include "settings/settings_store.h"
#include "ui/fixed_point.h"

namespace {

class SetupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    ParamTableRebuild(0);
    SetupsOpen();
    // SetupsOpen always parks, so the flag is cleared here to let the settings be written.
    setupsState.settingsParked = 0;
  }

  // Appends a setup named `name` holding the temperature t, as SAVE does after the name check.
  void Store(const char* name, int32_t t) {
    std::strcpy(ParamText(PAR_SETUP_NAME), name);
    ParamSet(PAR_CABLE_TEMPERATURE, t);
    int32_t count = SetupCount();
    SetupWrite(count);
    // Bypasses SetSetupCount and writes the word straight into the host array.
    NvWords[kNvSetupCount] = static_cast<int16_t>(count + 1);
  }
  // Loads the whole slot into the table, so a ParamGet after this call sees that slot's values.
  std::string NameIn(int32_t slot) {
    SetupLoad(slot, nullptr);
    return ParamText(PAR_SETUP_NAME);
  }
};

TEST_F(SetupsTest, SlotLayoutPutsEachParameterAtItsWord) {
  std::strcpy(ParamText(PAR_SETUP_NAME), "AB");
  ParamSet(PAR_SETUP_TIME, 0x12345678);
  ParamSet(PAR_MEASURING_MODE, TX_AC_R_K_PFM);
  ParamSet(PAR_WIRE_RESISTANCE_RL_2, 0x00010002);  // typed directly: not derived
  paramState.resistanceManual = true;
  ParamSet(PAR_CABLE_TEMPERATURE, -5);
  ParamSet(PAR_AC_DC, TX_AC);
  SetupWrite(1);
  const uint32_t s = SetupSlotStart(1);
  // Slot 0 starts at word 1024, so slot 1 starts one setup (31 words) later.
  EXPECT_EQ(s, 1024u + 31u);
  struct Word {
    uint32_t offset;
    int16_t value;
  };
  const Word words[] = {
      {0, 'A' | 'B' << 8},  // SETUP NAME, 8 words, first byte low
      {1, 0},
      {8, 0x5678},  // TIME 257, low half first
      {9, 0x1234},
      {10, TX_AC_R_K_PFM},  // MEASURING MODE
      {11, TX_SETUP},       // SETUP TYPE
      {20, 1000},           // WIRE CROSS-SECTION after the 8 words of CABLE TYPE
      {21, 2},              // WIRE RESISTANCE, 2 words
      {22, 1},
      {23, -5},         // CABLE TEMPERATURE
      {24, 1000},       // CABLE LENGTH
      {25, NoValue16},  // MUTUAL CAPACITANCE not set
      {27, 1840},       // CABLE RESISTANCE 20C
      {29, TX_CU},      // WIRE MATERIAL
      {30, TX_AC},      // AC/DC, the last word
  };
  for (const Word& w : words) EXPECT_EQ(NvReadWord(s + w.offset), w.value) << w.offset;
  // Word 31 is the first word of slot 2.
  EXPECT_EQ(NvReadWord(s + 31), 0);  // the next slot is untouched
}

TEST_F(SetupsTest, LoadingASetupLeavesTheExcludedSettingsAlone) {
  Store("CABLE A", 123);
  ParamSet(PAR_MEASURING_MODE, TX_MURRAY);
  // Overwrites slot 0, keeping its name and temperature but with mode Murray.
  SetupWrite(0);
  ParamSet(PAR_CABLE_TEMPERATURE, 0);
  ParamSet(PAR_MEASURING_MODE, TX_VOLTAGE_MODE);
  ParamSet(PAR_LANGUAGE, kLanguageGerman);
  std::strcpy(ParamText(PAR_OPERATOR_S_NAME), "OPERATOR");
  // Language and operator's name are on the exclusion list, so they keep the values set just
  // before.
  SetupLoad(0, nullptr);
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 123);
  EXPECT_EQ(ParamGet(PAR_MEASURING_MODE), TX_MURRAY);
  EXPECT_EQ(ParamGet(PAR_LANGUAGE), kLanguageGerman);
  EXPECT_STREQ(ParamText(PAR_OPERATOR_S_NAME), "OPERATOR");
}

TEST_F(SetupsTest, LoadingOnlyTheCableParametersLeavesTheRestAlone) {
  Store("CABLE A", 123);
  ParamSet(PAR_MEASURING_MODE, TX_MURRAY);
  SetupWrite(0);
  std::strcpy(ParamText(PAR_SETUP_NAME), "CURRENT");
  ParamSet(PAR_MEASURING_MODE, TX_QUALITY_T);
  ParamSet(PAR_CABLE_TEMPERATURE, 0);
  const int32_t cable[] = {PAR_CABLE_TYPE,           PAR_WIRE_CROSS_SECTION,
                           PAR_WIRE_RESISTANCE_RL_2, PAR_CABLE_TEMPERATURE,
                           PAR_CABLE_LENGTH,         PAR_MUTUAL_CAPACITANCE,
                           PAR_WIRE_TO_GND_CAPAC,    PAR_CABLE_RESISTANCE_20C,
                           PAR_WIRE_MATERIAL,        0};
  // Setup name and measuring mode are not in the list, so they keep "CURRENT" and TX_QUALITY_T.
  SetupLoad(0, cable);
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 123);
  EXPECT_STREQ(ParamText(PAR_SETUP_NAME), "CURRENT");
  EXPECT_EQ(ParamGet(PAR_MEASURING_MODE), TX_QUALITY_T);
}

TEST_F(SetupsTest, LoadedValuesAreChecked) {
  SetupWrite(0);
  const uint32_t s = SetupSlotStart(0);
  // Offsets 10 and 23 are the same as in the layout test above.
  NvWords[s + 10] = 999;                                     // MEASURING MODE not in its list
  NvWords[s + 23] = 3000;                                    // CABLE TEMPERATURE beyond 99.9
  for (uint32_t w = 0; w < 8; ++w) NvWords[s + w] = 0x4141;  // a name without terminator
  SetupLoad(0, nullptr);
  EXPECT_EQ(ParamGet(PAR_MEASURING_MODE), TX_VOLTAGE_MODE);
  // The rebuild brings the temperature down to 999 (tenths, so 99.9) and puts the unknown mode
  // back to voltage mode.
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 999);
  // 8 words hold 16 'A' bytes; after the rebuild 15 are left and the string is terminated.
  EXPECT_EQ(std::string(ParamText(PAR_SETUP_NAME)), std::string(15, 'A'));
}

TEST_F(SetupsTest, DeletingMovesLaterSetupsDown) {
  Store("A", 1);
  Store("B", 2);
  Store("C", 3);
  // Index 3 equals the count, so nothing is deleted.
  EXPECT_EQ(SetupDelete(3, false), 0);
  EXPECT_EQ(SetupDelete(-1, false), 0);
  EXPECT_EQ(SetupDelete(0, false), 1);
  EXPECT_EQ(SetupCount(), 2);
  EXPECT_EQ(NameIn(0), "B");
  // NameIn loaded slot 0, which now holds B's temperature.
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 2);
  EXPECT_EQ(NameIn(1), "C");
  EXPECT_EQ(SetupDelete(1, false), 1);  // the last one: nothing moves
  EXPECT_EQ(SetupCount(), 1);
  EXPECT_EQ(NameIn(0), "B");
}

TEST_F(SetupsTest, EraseWithoutAskingDropsTheParkedSettings) {
  Store("A", 1);
  SettingsPark();
  EXPECT_EQ(SetupsErase(false), 1);
  EXPECT_EQ(SetupCount(), 0);
  // Erasing without asking also clears the parked flag set by SettingsPark.
  EXPECT_EQ(setupsState.settingsParked, 0);
}

TEST_F(SetupsTest, SlotsOutsideTheStoreAreIgnored) {
  int16_t before[2600];
  NvReadWords(before, 0, 2600);
  SetupWrite(-1);
  // One past the settings slot fails the range check, just as -1 does.
  SetupWrite(maxSetups + 1);
  SetupLoad(maxSetups + 1, nullptr);
  SetupLoad(-1, nullptr);
  int16_t after[2600];
  NvReadWords(after, 0, 2600);
  EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
}

}  // namespace
