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
      {267, PT_TEXT, 3, 0},     {268, PT_TEXT, 3, 0},          {238, PT_TEXT, 3, 0},
      {236, PT_DATETIME, 3, 0}, {257, PT_DATETIME, 3, 0},      {297, PT_DATETIME, 2, 0},
      {241, PT_CHOICE, 3, 245}, {242, PT_CHOICE, 3, 244},      {239, PT_SWITCH, 3, 1},
      {240, PT_SWITCH, 3, 1},   {247, PT_SWITCH, 3, 1},        {250, PT_CHOICE, 3, 252},
      {375, PT_TEXT, 2, 0},     {376, PT_TEXT, 2, 0},          {293, PT_ACTION, 3, 0},
      {1181, PT_ACTION, 3, 0},  {2, PT_CHOICE, 3, 4},          {32, PT_BLANK, 1, 0},
      {33, PT_BLANK, 1, 0},     {123, PT_CHOICE, 0, 124},      {127, PT_TEXT, 3, 0},
      {148, PT_SHORT, 3, 1000}, {151, PT_LONG, 3, 1753},       {153, PT_SHORT, 3, 80},
      {155, PT_SHORT, 3, 1000}, {156, PT_SHORT, 3, NoValue16}, {157, PT_SHORT, 3, NoValue16},
      {159, PT_LONG, 3, 1840},  {160, PT_CHOICE, 3, 161},      {185, PT_ACTION, 3, 0},
      {186, PT_ACTION, 3, 0},   {187, PT_ACTION, 3, 0},        {811, PT_CHOICE, 3, 812},
      {814, PT_CHOICE, 3, 815}, {820, PT_CHOICE, 3, 821},      {824, PT_CHOICE, 3, 825},
      {827, PT_CHOICE, 3, 828}, {1192, PT_CHOICE, 3, 870},     {1188, PT_SWITCH, 3, 0},
      {809, PT_CHOICE, 3, 34},  {1131, PT_TEXT, 3, 0},
  };
  for (int p = 0; p < kParamCount; ++p) {
    const Row& row = rows[p];
    ASSERT_EQ(ParamTable[p].id, row.id) << p;
    EXPECT_EQ(ParamFind(row.id), p);
    EXPECT_EQ(ParamType(row.id), row.type) << row.id;
    EXPECT_EQ(ParamGroupAt(p), row.group) << row.id;
    if (row.type == PT_TEXT) {
      EXPECT_STREQ(ParamText(row.id), "") << row.id;
    } else if (row.type != PT_ACTION) {
      EXPECT_EQ(ParamGet(row.id), row.value) << row.id;
    }
    EXPECT_TRUE(ParamInRange(p)) << row.id;
  }
  EXPECT_EQ(ParamTable[kParamCount].id, 0);
}

TEST_F(ParamTableTest, FlagsCarryTypeGroupFormatAndNotSetBits) {
  auto flags = [](ParamId id) { return ParamTable[ParamFind(id)].flags; };
  EXPECT_EQ(flags(236), 7 | 3 << 5 | 1 << 7);   // DATE-TIME: the clock itself
  EXPECT_EQ(flags(297), 7 | 2 << 5);            // TIME of a result: read-only stamp
  EXPECT_EQ(flags(148), 13 | 3 << 5 | 2 << 7);  // 2 decimals
  EXPECT_EQ(flags(155), 13 | 3 << 5 | 0x1000);  // PF_NOTSET
  EXPECT_EQ(flags(151), 17 | 3 << 5 | 3 << 7);  // 3 decimals
  EXPECT_EQ(flags(293), 5 | 3 << 5 | 0x200);    // PF_SOFTKEY
  EXPECT_EQ(flags(32), 6 | 1 << 5 | 0x200);
  EXPECT_EQ(flags(33), 6 | 1 << 5);
  EXPECT_EQ(ParamFormatAt(ParamFind(153)), 1);
  EXPECT_EQ(ParamTable[ParamFind(1131)].unit, 32 | 4 << 8);
  EXPECT_EQ(ParamTextSize(ParamFind(1131)), 129);
  EXPECT_EQ(ParamTable[ParamFind(151)].low, 6);
}

TEST_F(ParamTableTest, UnknownIdsAreNeverAnError) {
  for (ParamId id : {0, 248, 234, 99999, -1}) {
    EXPECT_EQ(ParamFind(id), -1) << id;
    EXPECT_EQ(ParamGet(id), 0);
    EXPECT_EQ(ParamType(id), 0);
    EXPECT_EQ(ParamText(id), nullptr);
    ParamSet(id, 5);
    ParamSetGroup(id, GRP_HIDDEN);
  }
  EXPECT_EQ(ParamText(239), nullptr);  // not a text
  EXPECT_EQ(ParamTable[kParamCount].id, 0);
}

TEST_F(ParamTableTest, CheckingBringsEveryValueIntoItsLegalForm) {
  struct Case {
    ParamId id;
    int32_t set, expected;
  };
  const Case cases[] = {
      {2, 0, 4},        // a choice value not in its list reads as the first entry
      {2, 1025, 1025},  // a later entry stays
      {250, 256, 252},  // SLOVAK is in the catalogue but not in the list
      {160, 162, 162},
      {239, 7, 1},  // any switch value other than 0 is 1
      {239, 0, 0},
      {153, 1500, 999},  // clamped to the upper limit
      {153, -1500, -999},
      {153, 0x10005, 5},  // the low 16 bits, sign-extended
      {153, 0xFFFF, -1},
      {148, NoValue16, 1},  // no PF_NOTSET: the marker becomes the lower limit
      {148, 0, 1},
      {155, NoValue16, NoValue16},  // PF_NOTSET keeps the marker
      {156, 30001, 30000},
      {159, -5, 0},  // a stored 32-bit number keeps to its digit count
      {159, 2000000000, 999999},
      {159, 0, 0},
      {236, -123, -123},  // date-times are left as they are
  };
  for (const Case& c : cases) {
    int p = ParamFind(c.id);
    ParamSet(c.id, c.set);
    ParamValidate(p);
    EXPECT_EQ(ParamGet(c.id), c.expected) << c.id << " set " << c.set;
    EXPECT_TRUE(ParamInRange(p));
  }
}

TEST_F(ParamTableTest, TextIsAlwaysTerminatedInsideItsBuffer) {
  int p = ParamFind(268);
  std::memset(ParamTextAt(p), 'A', 16);
  EXPECT_FALSE(ParamInRange(p));
  ParamValidate(p);
  EXPECT_EQ(std::strlen(ParamText(268)), 15u);

  // A size changed at run time never reaches past the buffer.
  const int32_t list[] = {268, 0};
  ParamUpdateList(list, PT_TEXT, -1, 4, 4000);
  EXPECT_EQ(ParamTextSize(p), 16);
  ParamUpdateList(list, PT_TEXT, -1, 4, 6);
  EXPECT_EQ(std::strlen(ParamText(268)), 5u);
}

TEST_F(ParamTableTest, UpdateListFiltersByTypeAndGroupAndChecks) {
  const int32_t list[] = {153, 155, 160, 4711, 297, 0};
  ParamUpdateList(list, PT_SHORT, -1, 2, 5000);  // value of the two numbers, then checked
  EXPECT_EQ(ParamGet(153), 999);
  EXPECT_EQ(ParamGet(155), 5000);
  EXPECT_EQ(ParamGet(160), 161);

  ParamUpdateList(list, -1, GRP_READONLY, 1, GRP_HIDDEN);  // only TIME (297) is read-only
  EXPECT_EQ(ParamGroupAt(ParamFind(297)), GRP_HIDDEN);
  EXPECT_EQ(ParamGroupAt(ParamFind(153)), GRP_EDIT);

  ParamUpdateList(list, PT_SHORT, GRP_EDIT, 3, 2000);  // new lower limits
  EXPECT_EQ(ParamGet(155), 5000);
  EXPECT_EQ(ParamGet(153), 2000);  // checked against low 2000, high 999: low wins first

  ParamUpdateList(list, PT_SHORT, -1, 5, 2);  // the format field: decimals
  EXPECT_EQ(ParamFormatAt(ParamFind(155)), 2);
  EXPECT_EQ(ParamTypeAt(ParamFind(155)), PT_SHORT);
  EXPECT_EQ(ParamTable[ParamFind(155)].flags & PF_NOTSET, PF_NOTSET);

  ParamSetGroup(160, GRP_BLANK);
  EXPECT_EQ(ParamGroupAt(ParamFind(160)), GRP_BLANK);
  EXPECT_EQ(ParamTypeAt(ParamFind(160)), PT_CHOICE);
}

TEST_F(ParamTableTest, WireResistanceFollowsResistanceTemperatureAndMaterial) {
  struct Case {
    int32_t r20, temperature, material, expected;
  };
  const Case cases[] = {
      {1840, 80, 161, 1753},          // 1.840 Ohm/km at 8.0 C, copper
      {1840, 80, 162, 1751},          // aluminium: 1751.96 cut to 1751
      {1840, 200, 161, 1840},         // at 20 C the value itself
      {0, 80, 161, 1},                // never below 0.001
      {2000000000, 80, 161, 999999},  // never above 999.999
      {-5000, 80, 161, 1},
  };
  for (const Case& c : cases) {
    ParamSet(159, c.r20);
    ParamSet(153, c.temperature);
    ParamSet(160, c.material);
    UpdateWireResistance();
    EXPECT_EQ(ParamGet(151), c.expected) << c.r20 << " " << c.temperature << " " << c.material;
  }

  resistanceManual = true;  // typed by the user: left alone
  ParamSet(151, 4242);
  UpdateWireResistance();
  EXPECT_EQ(ParamGet(151), 4242);
}

TEST_F(ParamTableTest, CableDataLockMakesTheCableReadOnlyAndBack) {
  const ParamId locked[] = {127, 160, 148, 151, 156, 157};
  ParamSetGroup(157, GRP_HIDDEN);  // a hidden one is not touched
  cableDataLocked = true;
  UpdateWireResistance();
  for (ParamId id : locked) {
    EXPECT_EQ(ParamGroupAt(ParamFind(id)), id == 157 ? GRP_HIDDEN : GRP_READONLY) << id;
  }
  EXPECT_EQ(ParamGroupAt(ParamFind(153)), GRP_EDIT);  // temperature stays editable
  EXPECT_EQ(ParamGroupAt(ParamFind(159)), GRP_EDIT);

  cableDataLocked = false;
  UpdateWireResistance();
  for (ParamId id : locked) {
    EXPECT_EQ(ParamGroupAt(ParamFind(id)), id == 157 ? GRP_HIDDEN : GRP_EDIT) << id;
  }
  EXPECT_EQ(ParamGroupAt(ParamFind(297)), GRP_READONLY);  // read-only for its own reason
}

TEST_F(ParamTableTest, SaveAndApplyReturnTheirArgument) {
  EXPECT_EQ(ParamRunAction(ParamFind(293)), 0x1001);
  EXPECT_EQ(ParamRunAction(ParamFind(1181)), 0x1001);
  EXPECT_EQ(ParamRunAction(ParamFind(148)), 0);  // not an action
  ParamSet(293, 77);                             // an action number that does not exist
  EXPECT_EQ(ParamRunAction(ParamFind(293)), 0);
}

TEST_F(ParamTableTest, QuickReferencesPointAtTheLiveValues) {
  ASSERT_NE(timeSavedRef, nullptr);
  *timeSavedRef = 12345;
  EXPECT_EQ(ParamGet(297), 12345);
}

}  // namespace
