/*
 * Checks the live parameter table against its contract: the fixed record order and defaults, the
 * packing of type, group and format in flags, harmless handling of unknown ids, the clamping and
 * normalising done by ParamValidate, text termination, the filters of ParamUpdateList, the derived
 * wire resistance and cable lock, action results and the TIME quick reference. Every test starts
 * from ResetAllState followed by ParamTableRebuild(1), so values and texts are the initial ones
 * whatever the store held.
 */
#include "settings/param_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "firmware/reset_all.h"
#include "settings/settings_store.h"
#include "ui/fixed_point.h"

namespace {

class ParamTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    // Reset 1 discards any kept value and clears every text buffer, so the expected defaults do
    // not depend on the stamp in the store.
    ParamTableRebuild(1);
  }
};

TEST_F(ParamTableTest, RecordsStandInTheirFixedOrderWithTheirDefaults) {
  struct Row {
    ParamId id;
    int32_t type, group, value;
  };
  // The order is the layout of every stored setup; the values are the defaults after checking.
  const Row rows[kParamCount] = {
      {PAR_RESULT_NAME, PT_TEXT, 3, 0},
      {PAR_SETUP_NAME, PT_TEXT, 3, 0},
      {PAR_OPERATOR_S_NAME, PT_TEXT, 3, 0},
      {PAR_DATE_TIME, PT_DATETIME, 3, 0},
      {PAR_SETUP_TIME, PT_DATETIME, 3, 0},
      {PAR_RESULT_TIME, PT_DATETIME, 2, 0},
      {PAR_POWER_OFF_TIME, PT_CHOICE, 3, TX_15_MIN},
      {PAR_LIGHT_OFF_TIME, PT_CHOICE, 3, TX_5_MIN},
      {PAR_KEY_BEEP, PT_SWITCH, 3, 1},
      {PAR_SAVE_WARNING, PT_SWITCH, 3, 1},
      {PAR_LOW_BATT_BEEP, PT_SWITCH, 3, 1},
      {PAR_LANGUAGE, PT_CHOICE, 3, kLanguageEnglish},
      {PAR_SERIAL_NUMBER, PT_TEXT, 2, 0},
      {PAR_SOFTWARE_VERSION, PT_TEXT, 2, 0},
      {PAR_SAVE, PT_ACTION, 3, 0},
      {PAR_APPLY, PT_ACTION, 3, 0},
      {PAR_MEASURING_MODE, PT_CHOICE, 3, TX_VOLTAGE_MODE},
      {PAR_BLANK_SOFT_KEY, PT_BLANK, 1, 0},
      {PAR_BLANK_ROW, PT_BLANK, 1, 0},
      {PAR_SETUP_TYPE, PT_CHOICE, 0, TX_SETUP},
      {PAR_CABLE_TYPE, PT_TEXT, 3, 0},
      {PAR_WIRE_CROSS_SECTION, PT_SHORT, 3, 1000},
      {PAR_WIRE_RESISTANCE_RL_2, PT_LONG, 3, 1753},
      {PAR_CABLE_TEMPERATURE, PT_SHORT, 3, 80},
      {PAR_CABLE_LENGTH, PT_SHORT, 3, 1000},
      {PAR_MUTUAL_CAPACITANCE, PT_SHORT, 3, NoValue16},
      {PAR_WIRE_TO_GND_CAPAC, PT_SHORT, 3, NoValue16},
      {PAR_CABLE_RESISTANCE_20C, PT_LONG, 3, 1840},
      {PAR_WIRE_MATERIAL, PT_CHOICE, 3, TX_CU},
      {PAR_EDIT, PT_ACTION, 3, 0},
      {PAR_USER, PT_ACTION, 3, 0},
      {PAR_STD, PT_ACTION, 3, 0},
      {PAR_INPUT_MODE, PT_CHOICE, 3, TX_NOISE_PROTECTED},
      {PAR_METHOD, PT_CHOICE, 3, TX_EN_50289_1_5_2001},
      {PAR_VOLTAGE, PT_CHOICE, 3, TX_100_V},
      {PAR_POLARITY, PT_CHOICE, 3, TX_POLARITY_A_PLUS},
      {PAR_RANGE, PT_CHOICE, 3, TX_300_MOHM},
      {PAR_AC_DC, PT_CHOICE, 3, TX_DC},
      {PAR_VRT72, PT_SWITCH, 3, 0},
      {PAR_SLAVE_TYPE, PT_CHOICE, 3, TX_NONE},
      {PAR_NOTES, PT_TEXT, 3, 0},
  };
  // Position p must hold exactly rows[p]; the ASSERT ends the test at the first misplaced id
  // instead of reporting every later position as well.
  for (int p = 0; p < kParamCount; ++p) {
    const Row& row = rows[p];
    ASSERT_EQ(ParamTable[p].id, row.id) << p;
    EXPECT_EQ(ParamFind(row.id), p);
    EXPECT_EQ(ParamType(row.id), row.type) << row.id;
    EXPECT_EQ(ParamGroupAt(p), row.group) << row.id;
    // Texts have no value to compare, only their cleared buffer; actions are skipped because their
    // value selects the action rather than holding a setting.
    if (row.type == PT_TEXT) {
      EXPECT_STREQ(ParamText(row.id), "") << row.id;
    } else if (row.type != PT_ACTION) {
      EXPECT_EQ(ParamGet(row.id), row.value) << row.id;
    }
    // Every default already has its legal form after the ParamValidate of the rebuild.
    EXPECT_TRUE(ParamInRange(p)) << row.id;
  }
  EXPECT_EQ(ParamTable[kParamCount].id, 0);
}

TEST_F(ParamTableTest, FlagsCarryTypeGroupFormatAndNotSetBits) {
  // Reads the raw flags so the expectations can be written as type | group << 5 | format << 7 plus
  // single bits; DATE-TIME, for example, is 7 + 96 + 128 = 231.
  auto flags = [](ParamId id) { return ParamTable[ParamFind(id)].flags; };
  EXPECT_EQ(flags(PAR_DATE_TIME), 7 | 3 << 5 | 1 << 7);  // DATE-TIME: the clock itself
  EXPECT_EQ(flags(PAR_RESULT_TIME), 7 | 2 << 5);         // TIME of a result: read-only stamp
  EXPECT_EQ(flags(PAR_WIRE_CROSS_SECTION), 13 | 3 << 5 | 2 << 7);    // 2 decimals
  EXPECT_EQ(flags(PAR_CABLE_LENGTH), 13 | 3 << 5 | 0x1000);          // PF_NOTSET
  EXPECT_EQ(flags(PAR_WIRE_RESISTANCE_RL_2), 17 | 3 << 5 | 3 << 7);  // 3 decimals
  // PF_SOFTKEY, 0x200, equals 4 << 7, so it lies inside the format field.
  EXPECT_EQ(flags(PAR_SAVE), 5 | 3 << 5 | 0x200);                    // PF_SOFTKEY
  EXPECT_EQ(flags(PAR_BLANK_SOFT_KEY), 6 | 1 << 5 | 0x200);
  EXPECT_EQ(flags(PAR_BLANK_ROW), 6 | 1 << 5);
  EXPECT_EQ(ParamFormatAt(ParamFind(PAR_CABLE_TEMPERATURE)), 1);
  // The NOTES text box is 32 characters by 4 lines, packed as 32 | 4 << 8 = 1056.
  EXPECT_EQ(ParamTable[ParamFind(PAR_NOTES)].unit, 32 | 4 << 8);
  // 129 bytes with the terminator, so at most 128 characters.
  EXPECT_EQ(ParamTextSize(ParamFind(PAR_NOTES)), 129);
  // For a PT_LONG the low field is the digit count: 6 digits with 3 decimals caps the value at
  // 999999, shown as 999.999.
  EXPECT_EQ(ParamTable[ParamFind(PAR_WIRE_RESISTANCE_RL_2)].low, 6);
}

TEST_F(ParamTableTest, UnknownIdsAreNeverAnError) {
  // Zero, texts that are not parameters, a large and a negative number all miss the table; every
  // getter answers 0 or null and the setters change nothing.
  for (ParamId id : {0, TX_LOAD_FACTORY_DEFAULTS, TX_UPGRADE, 99999, -1}) {
    EXPECT_EQ(ParamFind(id), -1) << id;
    EXPECT_EQ(ParamGet(id), 0);
    EXPECT_EQ(ParamType(id), 0);
    EXPECT_EQ(ParamText(id), nullptr);
    ParamSet(id, 5);
    ParamSetGroup(id, GRP_HIDDEN);
  }
  EXPECT_EQ(ParamText(PAR_KEY_BEEP), nullptr);  // not a text
  // The end record still has id 0, so no setter wrote onto it.
  EXPECT_EQ(ParamTable[kParamCount].id, 0);
}

TEST_F(ParamTableTest, CheckingBringsEveryValueIntoItsLegalForm) {
  struct Case {
    ParamId id;
    int32_t set, expected;
  };
  const Case cases[] = {
      {2, 0, 4},  // a choice value not in its list reads as the first entry
      {PAR_MEASURING_MODE, TX_AC_R_K_PFM, TX_AC_R_K_PFM},  // a later entry stays
      {PAR_LANGUAGE, kLanguageSlovak,
       kLanguageEnglish},  // SLOVAK is in the catalogue but not in the list
      {PAR_WIRE_MATERIAL, TX_AL, TX_AL},
      {PAR_KEY_BEEP, 7, 1},  // any switch value other than 0 is 1
      {PAR_KEY_BEEP, 0, 0},
      {PAR_CABLE_TEMPERATURE, 1500, 999},  // clamped to the upper limit
      {PAR_CABLE_TEMPERATURE, -1500, -999},
      {PAR_CABLE_TEMPERATURE, 0x10005, 5},  // the low 16 bits, sign-extended
      {PAR_CABLE_TEMPERATURE, 0xFFFF, -1},
      {PAR_WIRE_CROSS_SECTION, NoValue16, 1},  // no PF_NOTSET: the marker becomes the lower limit
      {PAR_WIRE_CROSS_SECTION, 0, 1},
      {PAR_CABLE_LENGTH, NoValue16, NoValue16},  // PF_NOTSET keeps the marker
      {PAR_MUTUAL_CAPACITANCE, 30001, 30000},
      {PAR_CABLE_RESISTANCE_20C, -5, 0},  // a stored 32-bit number keeps to its digit count
      {PAR_CABLE_RESISTANCE_20C, 2000000000, 999999},
      {PAR_CABLE_RESISTANCE_20C, 0, 0},
      {PAR_DATE_TIME, -123, -123},  // date-times are left as they are
  };
  // Each case sets the raw value and then calls ParamValidate itself, so the expectation is the
  // checked form, and ParamInRange must agree with it afterwards.
  for (const Case& c : cases) {
    int p = ParamFind(c.id);
    ParamSet(c.id, c.set);
    ParamValidate(p);
    EXPECT_EQ(ParamGet(c.id), c.expected) << c.id << " set " << c.set;
    EXPECT_TRUE(ParamInRange(p));
  }
}

TEST_F(ParamTableTest, TextIsAlwaysTerminatedInsideItsBuffer) {
  int p = ParamFind(PAR_SETUP_NAME);
  // Fills all 16 bytes of the SETUP NAME buffer with no terminator, which puts the text out of its
  // legal form until it is checked.
  std::memset(ParamTextAt(p), 'A', 16);
  EXPECT_FALSE(ParamInRange(p));
  ParamValidate(p);
  // Checking writes the terminator into the last byte, keeping 15 characters.
  EXPECT_EQ(std::strlen(ParamText(PAR_SETUP_NAME)), 15u);

  // A size changed at run time never reaches past the buffer.
  const int32_t list[] = {268, 0};
  // Selector 4 sets the high field, the text buffer size; the request for 4000 is cut to the real
  // buffer of 16 bytes.
  ParamUpdateList(list, PT_TEXT, -1, 4, 4000);
  EXPECT_EQ(ParamTextSize(p), 16);
  // A size of 6 leaves room for 5 characters and the terminator, so the 15-character name is cut.
  ParamUpdateList(list, PT_TEXT, -1, 4, 6);
  EXPECT_EQ(std::strlen(ParamText(PAR_SETUP_NAME)), 5u);
}

TEST_F(ParamTableTest, UpdateListFiltersByTypeAndGroupAndChecks) {
  const int32_t list[] = {
      PAR_CABLE_TEMPERATURE, PAR_CABLE_LENGTH, PAR_WIRE_MATERIAL, 4711, PAR_RESULT_TIME, 0};
  ParamUpdateList(list, PT_SHORT, -1, 2, 5000);  // value of the two numbers, then checked
  // The upper limit 999 of TEMPERATURE clamps the 5000, while CABLE LENGTH takes it as it is.
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 999);
  EXPECT_EQ(ParamGet(PAR_CABLE_LENGTH), 5000);
  // Only the PT_SHORT entries of the list change; the choice keeps its default.
  EXPECT_EQ(ParamGet(PAR_WIRE_MATERIAL), TX_CU);

  ParamUpdateList(list, -1, GRP_READONLY, 1, GRP_HIDDEN);  // only TIME (297) is read-only
  EXPECT_EQ(ParamGroupAt(ParamFind(PAR_RESULT_TIME)), GRP_HIDDEN);
  EXPECT_EQ(ParamGroupAt(ParamFind(PAR_CABLE_TEMPERATURE)), GRP_EDIT);

  ParamUpdateList(list, PT_SHORT, GRP_EDIT, 3, 2000);  // new lower limits
  EXPECT_EQ(ParamGet(PAR_CABLE_LENGTH), 5000);
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE),
            2000);  // checked against low 2000, high 999: low wins first

  ParamUpdateList(list, PT_SHORT, -1, 5, 2);  // the format field: decimals
  EXPECT_EQ(ParamFormatAt(ParamFind(PAR_CABLE_LENGTH)), 2);
  // Writing the format field changes only bits 7-11 (mask 0x0F80); the type bits and PF_NOTSET
  // stay in place.
  EXPECT_EQ(ParamTypeAt(ParamFind(PAR_CABLE_LENGTH)), PT_SHORT);
  EXPECT_EQ(ParamTable[ParamFind(PAR_CABLE_LENGTH)].flags & PF_NOTSET, PF_NOTSET);

  // ParamSetGroup likewise touches only the group bits.
  ParamSetGroup(PAR_WIRE_MATERIAL, GRP_BLANK);
  EXPECT_EQ(ParamGroupAt(ParamFind(PAR_WIRE_MATERIAL)), GRP_BLANK);
  EXPECT_EQ(ParamTypeAt(ParamFind(PAR_WIRE_MATERIAL)), PT_CHOICE);
}

TEST_F(ParamTableTest, WireResistanceFollowsResistanceTemperatureAndMaterial) {
  struct Case {
    int32_t r20, temperature, material, expected;
  };
  const Case cases[] = {
      {1840, 80, TX_CU, 1753},          // 1.840 Ohm/km at 8.0 C, copper
      {1840, 80, TX_AL, 1751},          // aluminium: 1751.96 cut to 1751
      {1840, 200, TX_CU, 1840},         // at 20 C the value itself
      {0, 80, TX_CU, 1},                // never below 0.001
      {2000000000, 80, TX_CU, 999999},  // never above 999.999
      {-5000, 80, TX_CU, 1},
  };
  for (const Case& c : cases) {
    ParamSet(PAR_CABLE_RESISTANCE_20C, c.r20);
    ParamSet(PAR_CABLE_TEMPERATURE, c.temperature);
    ParamSet(PAR_WIRE_MATERIAL, c.material);
    // Called explicitly after the three sets, so each expectation is the value derived from all
    // three, whether or not ParamSet recomputes on its own.
    UpdateWireResistance();
    EXPECT_EQ(ParamGet(PAR_WIRE_RESISTANCE_RL_2), c.expected)
        << c.r20 << " " << c.temperature << " " << c.material;
  }

  paramState.resistanceManual = true;  // typed by the user: left alone
  ParamSet(PAR_WIRE_RESISTANCE_RL_2, 4242);
  UpdateWireResistance();
  EXPECT_EQ(ParamGet(PAR_WIRE_RESISTANCE_RL_2), 4242);
}

TEST_F(ParamTableTest, CableDataLockMakesTheCableReadOnlyAndBack) {
  const ParamId locked[] = {PAR_CABLE_TYPE,         PAR_WIRE_MATERIAL,
                            PAR_WIRE_CROSS_SECTION, PAR_WIRE_RESISTANCE_RL_2,
                            PAR_MUTUAL_CAPACITANCE, PAR_WIRE_TO_GND_CAPAC};
  ParamSetGroup(PAR_WIRE_TO_GND_CAPAC, GRP_HIDDEN);  // a hidden one is not touched
  paramState.cableDataLocked = true;
  // UpdateWireResistance also applies the lock, moving the cable fields that are not hidden
  // between GRP_READONLY and GRP_EDIT.
  UpdateWireResistance();
  for (ParamId id : locked) {
    EXPECT_EQ(ParamGroupAt(ParamFind(id)), id == PAR_WIRE_TO_GND_CAPAC ? GRP_HIDDEN : GRP_READONLY)
        << id;
  }
  EXPECT_EQ(ParamGroupAt(ParamFind(PAR_CABLE_TEMPERATURE)),
            GRP_EDIT);  // temperature stays editable
  EXPECT_EQ(ParamGroupAt(ParamFind(PAR_CABLE_RESISTANCE_20C)), GRP_EDIT);

  paramState.cableDataLocked = false;
  UpdateWireResistance();
  for (ParamId id : locked) {
    EXPECT_EQ(ParamGroupAt(ParamFind(id)), id == PAR_WIRE_TO_GND_CAPAC ? GRP_HIDDEN : GRP_EDIT)
        << id;
  }
  EXPECT_EQ(ParamGroupAt(ParamFind(PAR_RESULT_TIME)),
            GRP_READONLY);  // read-only for its own reason
}

TEST_F(ParamTableTest, SaveAndApplyReturnTheirArgument) {
  // SAVE and APPLY return their argument 0x1001, which equals PL_ACCEPTED | 1.
  EXPECT_EQ(ParamRunAction(ParamFind(PAR_SAVE)), 0x1001);
  EXPECT_EQ(ParamRunAction(ParamFind(PAR_APPLY)), 0x1001);
  EXPECT_EQ(ParamRunAction(ParamFind(PAR_WIRE_CROSS_SECTION)), 0);  // not an action
  ParamSet(PAR_SAVE, 77);  // an action number that does not exist
  EXPECT_EQ(ParamRunAction(ParamFind(PAR_SAVE)), 0);
}

TEST_F(ParamTableTest, QuickReferencesPointAtTheLiveValues) {
  ASSERT_NE(paramState.timeSavedRef, nullptr);
  *paramState.timeSavedRef = 12345;
  EXPECT_EQ(ParamGet(PAR_RESULT_TIME), 12345);
}

}  // namespace
