/*
 * Tests the cable formulas and the cable library on the host. The formula tests call pure
 * functions with traced cases. Each fixture test first rebuilds the parameter table, opens the
 * setups and clears the screen. It then queues key presses at fixed times before calling the
 * screen, menu or action that consumes them. Lambdas passed to At read the screen and parameter
 * state during the run, and the checks after the call compare parameters, result bits and the
 * captured text.
 */
#include "cables/cable_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cables/applied_cable.h"
#include "cables/cable_formulas.h"
#include "cables/cable_menus.h"
#include "cables/standard_cables.h"
#include "host/screen_text.h"
#include "measure/meas_driver.h"
#include "menus/menu_engine.h"
#include "settings/param_list.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "settings/setups.h"
#include "tests/support/host_fixture.h"
#include "tests/support/screen_reading.h"
#include "ui/catalogue.h"
#include "ui/fixed_point.h"
#include "ui/screen_frame.h"

namespace {

// Because one key serves both roles, the sequences below use kZero both as Down in lists and as
// the digit 0 in numeric entry.
constexpr KeyIndex kTwo = KiF2;     // the 2 key in numeric mode
constexpr KeyIndex kZero = KiDown;  // the 0 key in numeric mode

void SetCableType(const char* name) {
  // Copies straight into the parameter's text buffer; every name passed here is at most 15
  // characters.
  std::strcpy(ParamText(PAR_CABLE_TYPE), name);
}

// Returns -1 for a name not in the table, and ApplyStandardCable then changes nothing, as the
// out-of-range calls below confirm.
int StandardIndex(const char* name) {
  for (int i = 0; i < StandardCableTable.count; ++i)
    if (std::strcmp(StandardCableTable.cables[i].name, name) == 0) return i;
  return -1;
}

class CableLibraryTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    ParamTableRebuild(0);
    SetupsOpen();
    ClearScreen();
  }
  // Presses the keys 200 ms apart from 100 ms on.
  void Keys(const std::vector<int>& keys) {
    // Three keys land at 100, 300 and 500 ms.
    uint64_t t = 100;
    for (int k : keys) {
      PressAt(t, k);
      t += 200;
    }
  }
};

TEST(CableFormulas, ResistanceFollowsTheTemperatureOfEachMaterial) {
  struct Case {
    float r20;
    int32_t temperature;  // 0.1 degrees
    bool aluminium;
    float atTemperature;
  };
  // Temperatures are in 0.1 degrees: 80 is 8.0 degrees, 12 below 20, giving 0.641 * (1 - 12 *
  // 0.00401) for aluminium; 200 leaves r20 unchanged; -999 is 119.9 degrees below 20.
  const Case cases[] = {
      {0.641f, 80, true, 0.641f * (1.0f - 12.0f * 0.00401f)},
      {1.840f, 80, false, 1.840f * (1.0f - 12.0f * 0.00393f)},
      {2.000f, 200, false, 2.000f},
      {1.000f, 850, true, 1.0f + 65.0f * 0.00401f},
      {1.000f, -999, false, 1.0f - 119.9f * 0.00393f},
  };
  for (const Case& c : cases) {
    const float r = ResistanceAtTemperature(c.r20, c.temperature, c.aluminium);
    EXPECT_NEAR(r, c.atTemperature, 1e-6f) << c.r20 << " at " << c.temperature;
    // Each case must also come back to its r20 through the inverse formula within 1e-6.
    EXPECT_NEAR(ResistanceAt20(r, c.temperature, c.aluminium), c.r20, 1e-6f);
  }
}

TEST(CableFormulas, ShortNameIsEightCharactersInASixteenByteField) {
  struct Case {
    const char* type;
    const char* shortName;
  };
  const Case cases[] = {
      {"Cu 120mm2", "Cu 120m."}, {"Al 50mm2", "Al 50mm2"},        {"Cu", "Cu      "},
      {"", "        "},          {"FIFTEEN CHARS 1", "FIFTEEN."},
  };
  for (const Case& c : cases) {
    char field[kCableNameBytes];
    // The field is prefilled with 'x', so the checks on bytes 8 to 15 prove the function writes
    // zeros there itself.
    std::memset(field, 'x', sizeof field);
    ShortCableName(c.type, field);
    EXPECT_STREQ(field, c.shortName) << c.type;
    for (int i = 8; i < kCableNameBytes; ++i) EXPECT_EQ(field[i], 0) << c.type;
  }
  // A text that fills the whole field without a terminator is read no further than the field.
  char unterminated[kCableNameBytes];
  std::memset(unterminated, 'A', sizeof unterminated);
  char field[kCableNameBytes];
  ShortCableName(unterminated, field);
  EXPECT_STREQ(field, "AAAAAAA.");
}

TEST_F(CableLibraryTest, StandardCableBecomesTheAppliedCable) {
  ParamSet(PAR_MUTUAL_CAPACITANCE, 500);
  ApplyStandardCable(StandardIndex("Al 50mm2"));
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "Al 50mm2");
  EXPECT_EQ(ParamGet(PAR_WIRE_CROSS_SECTION), 5000);
  // Cross-section is in 0.01 mm2 and resistances in thousandths of an ohm per km; 0.641 at the
  // default 8.0 degrees is 0.641 * 0.95188 = 0.610, hence 610.
  EXPECT_EQ(ParamGet(PAR_CABLE_RESISTANCE_20C), 641);
  EXPECT_EQ(ParamGet(PAR_WIRE_MATERIAL), TX_AL);
  EXPECT_EQ(ParamGet(PAR_MUTUAL_CAPACITANCE), NoValue16);
  EXPECT_EQ(ParamGet(PAR_WIRE_TO_GND_CAPAC), NoValue16);
  EXPECT_EQ(ParamGet(PAR_WIRE_RESISTANCE_RL_2), 610);  // at 8.0 degrees
  EXPECT_EQ(StandardCableTable.count, 14);
  // Outside the table nothing changes.
  ApplyStandardCable(-1);
  ApplyStandardCable(StandardCableTable.count);
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "Al 50mm2");
}

TEST_F(CableLibraryTest, PickerTakesTheSelectedCableOrNothingOnEsc) {
  // Down to "Cu 25mm2", ENTER.
  Keys({kZero, kZero, KiEnter});
  // Two Downs from the first entry land on "Cu 25mm2", whose r20 is 0.727.
  EXPECT_EQ(StandardCablePick(), 1);
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "Cu 25mm2");
  EXPECT_EQ(ParamGet(PAR_CABLE_RESISTANCE_20C), 727);

  // After ParamTableRebuild(1), the type is empty and r20 is 1840, and an ESC from the picker must
  // leave exactly those values.
  ParamTableRebuild(1);
  Keys({kZero, KiEsc});
  EXPECT_EQ(StandardCablePick(), 0);
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "");
  EXPECT_EQ(ParamGet(PAR_CABLE_RESISTANCE_20C), 1840);
}

TEST_F(CableLibraryTest, BackupRestoresTheEightValuesOnceOnly) {
  ApplyStandardCable(StandardIndex("Cu 95mm2"));
  ParamSet(PAR_CABLE_TEMPERATURE, 123);
  ParamSet(PAR_MUTUAL_CAPACITANCE, 456);
  ParamTableRebuild(0);
  CableBackup backup{};
  // The saved copy holds Cu 95mm2 at temperature 123 with mutual capacitance 456; applying Al
  // 16mm2 afterwards changes every one of them.
  SaveCableBackup(backup);
  ApplyStandardCable(StandardIndex("Al 16mm2"));
  ParamSet(PAR_CABLE_TEMPERATURE, -50);
  RestoreCableBackup(backup);
  EXPECT_FALSE(backup.held);
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "Cu 95mm2");
  EXPECT_EQ(ParamGet(PAR_CABLE_RESISTANCE_20C), 195);
  EXPECT_EQ(ParamGet(PAR_WIRE_MATERIAL), TX_CU);
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 123);
  EXPECT_EQ(ParamGet(PAR_MUTUAL_CAPACITANCE), 456);
  EXPECT_EQ(ParamGet(PAR_WIRE_TO_GND_CAPAC), NoValue16);
  // A copy no longer held restores nothing.
  ApplyStandardCable(StandardIndex("Al 16mm2"));
  RestoreCableBackup(backup);
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "Al 16mm2");
}

TEST_F(CableLibraryTest, AppliedCableLetsOnlyTheTemperatureChange) {
  // ENTER on CABLE TEMPERATURE, 20.0, ENTER; Down stays on it; ESC.
  std::string resistance, current;
  // Seven keys run from 100 to 1300 ms, so the check at 1250 sees the screen before the final ESC.
  Keys({KiEnter, kTwo, kZero, kZero, KiEnter, kZero, KiEsc});
  At(1250, [&] {
    resistance = TextAt(170, 90);
    for (const VisibleText& t : VisibleTexts())
      if (t.highlighted) current = t.text;
    EXPECT_TRUE(paramState.cableDataLocked);
  });
  const int32_t result = AppliedCableScreen();
  // A change left with ESC reports ED_CHANGED without PL_ACCEPTED; the lock on cable data must be
  // gone once the screen returns.
  EXPECT_EQ(result & ED_CHANGED, ED_CHANGED);
  EXPECT_EQ(result & PL_ACCEPTED, 0);
  // At 20.0 degrees the wire resistance equals r20, 1.840, right-aligned in eight columns.
  EXPECT_EQ(resistance, "   1.840");
  EXPECT_EQ(current, "CABLE TEMPERATURE");
  EXPECT_FALSE(paramState.cableDataLocked);
  EXPECT_EQ(ParamGroupAt(ParamFind(PAR_CABLE_TYPE)), GRP_EDIT);
  // APPLY ends the screen accepted.
  Keys({KiF4});
  EXPECT_EQ(AppliedCableScreen() & PL_ACCEPTED, PL_ACCEPTED);
}

TEST_F(CableLibraryTest, EditSavedDerivesTheResistanceAt20AndStoresACableSetup) {
  ApplyStandardCable(StandardIndex("Al 50mm2"));
  ParamSet(PAR_CABLE_TEMPERATURE, 200);
  ParamTableRebuild(0);
  // EDIT; down to WIRE RESISTANCE, 2.000; SAVE; a name of one letter; ESC from CABLE DATA.
  Keys({KiF1, kZero, kZero, kZero, kZero, KiEnter, kTwo, kZero, kZero, kZero, KiEnter, KiF1, kTwo});
  PressAt(4000, KiEnter);
  PressAt(4500, KiEsc);
  AppliedCableScreen();
  EXPECT_EQ(ParamGet(PAR_CABLE_RESISTANCE_20C), 2000);
  EXPECT_EQ(ParamGet(PAR_WIRE_RESISTANCE_RL_2), 2000);
  EXPECT_EQ(ParamGet(PAR_SETUP_TYPE), TX_CABLE);
  ASSERT_EQ(SetupCount(), 1);
  EXPECT_FALSE(paramState.resistanceManual);
  EXPECT_FALSE(paramState.cableDataLocked);
  // The stored setup is the edited cable.
  ApplyStandardCable(StandardIndex("Cu 10mm2"));
  // Loading setup 0 over Cu 10mm2 proves the setup stored the edited Al 50mm2 record rather than
  // the table's entry.
  SetupLoad(0, CableParams);
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "Al 50mm2");
  EXPECT_EQ(ParamGet(PAR_CABLE_RESISTANCE_20C), 2000);
}

TEST_F(CableLibraryTest, EditLeftWithEscUndoesTheEdit) {
  ApplyStandardCable(StandardIndex("Cu 16mm2"));
  // EDIT; down to WIRE RESISTANCE, 9.999; ESC from the editor and from CABLE DATA.
  Keys({KiF1, kZero, kZero, kZero, kZero, KiEnter, KiRight, KiRight, KiRight, KiRight, KiEnter,
        KiEsc, KiEsc});
  AppliedCableScreen();
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "Cu 16mm2");
  EXPECT_EQ(ParamGet(PAR_CABLE_RESISTANCE_20C), 1160);
  // 1.160 * (1 - 12 * 0.00393) = 1.105, so the derived value is back too, and no setup was stored.
  EXPECT_EQ(ParamGet(PAR_WIRE_RESISTANCE_RL_2), 1105);  // 1.160 at 8.0 degrees, copper
  EXPECT_EQ(SetupCount(), 0);
  EXPECT_FALSE(paramState.resistanceManual);
}

TEST_F(CableLibraryTest, SummaryShowsEightCharactersOfTheNameAndTheCrossSection) {
  struct Case {
    const char* type;
    int32_t cross;
    int32_t kind;
    const char* shown;
  };
  // "Cu" with cross-section 1 traces to "Cu" plus six spaces, the sign, then "0.01 " from "%-5.2f"
  // and one fill space; kinds 1 and 2 ignore the name.
  const Case cases[] = {
      {"Cu 120mm2", 12000, 0, "Cu 120mmφ120.00"},
      {"Al 50mm2", 5000, 0, "Al 50mm2φ50.00 "},
      {"Cu", 1, 0, "Cu      φ0.01  "},
      {"ANY", 1000, 1, "MULTI SECTION CABLE"},
      {"ANY", 1000, 2, "LOADED CABLE"},
  };
  for (const Case& c : cases) {
    ClearScreen();
    SetCableType(c.type);
    ParamSet(PAR_WIRE_CROSS_SECTION, c.cross);
    CableSummary(c.kind, 73);
    EXPECT_EQ(TextAt(100, 73), c.shown) << c.type;
  }
  // Without a cross-section: the name filled to 15 characters.
  ClearScreen();
  // Fifteen characters exactly fill the line when no cross-section is set.
  SetCableType("LONG CABLE NAME");
  ParamSet(PAR_WIRE_CROSS_SECTION, NoValue16);
  CableSummary(0, 73);
  EXPECT_EQ(TextAt(100, 73), "LONG CABLE NAME");
}

TEST_F(CableLibraryTest, StandardActionPicksAndKeepsTheListOpen) {
  Keys({kZero, KiEnter});
  // A pick reports ED_CHANGED; ESC from the picker or from EDIT reports 0.
  EXPECT_EQ(ParamRunAction(ParamFind(PAR_STD)), ED_CHANGED);
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "Cu 16mm2");
  Keys({KiEsc});
  EXPECT_EQ(ParamRunAction(ParamFind(PAR_STD)), 0);
  Keys({KiEsc});
  EXPECT_EQ(ParamRunAction(ParamFind(PAR_EDIT)), 0);
}

TEST_F(CableLibraryTest, ResultOpensTheMeasuredVariantOnlyForTheBridgeMethods) {
  // A depth of 1 makes the menu behave as if opened from the result screen beneath a menu item.
  menuState.depth = 1;  // opened by the result screen, itself under a menu item
  cableLibrary.cableSource = 1;
  ApplyStandardCable(StandardIndex("Cu 50mm2"));
  // MEASURED CABLE shows what the measurements use; APPLY on APPLIED CABLE leaves the
  // multi-section cable and closes the menu.
  std::string measured, applied;
  bool measuredItem = false;
  // Down to APPLIED CABLE, ENTER into its screen, then APPLY; the capture at 150 ms follows the
  // first key only.
  Keys({kZero, KiEnter, KiF4});
  At(150, [&] {
    measured = TextAt(100, 63);
    applied = TextAt(100, 112);
    measuredItem = TextAt(60, 50) == "MEASURED CABLE";
  });
  EXPECT_EQ(CableLibraryFromResult(MM_MURRAY), 1);
  EXPECT_TRUE(measuredItem);
  EXPECT_EQ(measured, "MULTI SECTION CABLE");
  EXPECT_EQ(applied, "Cu 50mm2φ50.00 ");
  // Applying from the result menu leaves the multi-section cable, returning cableSource to 0.
  EXPECT_EQ(cableLibrary.cableSource, 0);
  // Any other mode picks: no MEASURED CABLE, no MULTI SECTION CABLE item.
  std::vector<std::string> items;
  PressAt(300, KiEsc);
  At(150, [&] {
    for (const VisibleText& t : VisibleTexts())
      if (t.x == 60) items.push_back(t.text);
  });
  // MM_LOOP is not one of the three bridge methods, so the picking menu opens with three items at
  // x 60.
  EXPECT_EQ(CableLibraryFromResult(MM_LOOP), 0);
  const std::vector<std::string> picking = {"APPLIED CABLE", "STANDARD CABLES",
                                            "USER DEFINED CABLES"};
  EXPECT_EQ(items, picking);
}

TEST_F(CableLibraryTest, StartUpRestoresBackupAOnlyFromAValidBlock) {
  ApplyStandardCable(StandardIndex("Cu 35mm2"));
  SaveCableBackup(cableLibrary.backupA);
  ApplyStandardCable(StandardIndex("Al 70mm2"));
  // With an invalid block the parameters are untouched and the loaded cable takes its start
  // values.
  CableLibraryStartUp(false);
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "Al 70mm2");
  EXPECT_EQ(cableLibrary.loadedCable.coils, 4);
  EXPECT_EQ(cableLibrary.loadedCable.coilResistance, 5.0f);
  // A valid block restores Cu 35mm2 from backup A and releases the copy.
  CableLibraryStartUp(true);
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "Cu 35mm2");
  EXPECT_FALSE(cableLibrary.backupA.held);
}

}  // namespace
