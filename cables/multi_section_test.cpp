#include "cables/multi_section.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cables/cable_library.h"
#include "cables/standard_cables.h"
#include "host/screen_text.h"
#include "measure/meas_result.h"
#include "measure/working_data.h"
#include "menus/menu_engine.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/host_fixture.h"
#include "tests/support/screen_reading.h"
#include "ui/catalogue.h"
#include "ui/screen_frame.h"

namespace {

constexpr KeyIndex kFive = KiUp, kZero = KiDown;  // digit keys while a number is typed

int StandardIndex(const char* name) {
  for (int i = 0; i < StandardCableTable.count; ++i)
    if (std::strcmp(StandardCableTable.cables[i].name, name) == 0) return i;
  return -1;
}

CableSection Section(int16_t length, const char* name, int16_t cross, int16_t material, float r) {
  CableSection s{};
  s.length = length;
  std::memcpy(s.name, name, std::strlen(name) < 16 ? std::strlen(name) : 16);
  s.crossSection = cross;
  s.material = material;
  s.resistance = r;
  return s;
}

int32_t ResultSectionAt(int s) {
  return MR_CABLE_DATA_LEVEL + CD_SECTIONS + s * CD_SECTION_BYTES;
}

class MultiSectionTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    ParamTableRebuild(0);
    CableLibraryStartUp(LoadWorkingData());
    ClearScreen();
    menuState.depth = 1;  // the screen runs under the handler of a menu item
  }
  void Keys(const std::vector<int>& keys) {
    uint64_t t = 100;
    for (int k : keys) {
      PressAt(t, k);
      t += 200;
    }
  }
  // Three sections of 500, 300 and 200 m in the block.
  static void StoreThree() {
    CableSection s[kSections] = {Section(500, "Cu 10mm2", 1000, 0, 1.84f),
                                 Section(300, "Al 50mm2", 5000, 1, 0.641f),
                                 Section(200, "Cu 95mm2", 9500, 0, 0.195f)};
    StoreSectionsInBlock(s);
  }
};

TEST_F(MultiSectionTest, SectionFillTakesTheAppliedCable) {
  ApplyStandardCable(StandardIndex("Cu 120mm2"));
  ParamSet(PAR_CABLE_TEMPERATURE, 85);
  ParamTableRebuild(0);
  cableLibrary.sections[3].length = 42;
  SectionFill(3);
  const CableSection& s = cableLibrary.sections[3];
  EXPECT_EQ(s.length, 42);
  EXPECT_STREQ(s.name, "Cu 120m.");
  EXPECT_EQ(s.crossSection, 12000);
  EXPECT_EQ(s.material, 0);
  EXPECT_NEAR(s.resistance, 0.153f, 0.0006f);  // back from the rounded wire resistance
  ApplyStandardCable(StandardIndex("Al 50mm2"));
  SectionFill(3);
  EXPECT_STREQ(s.name, "Al 50mm2");
  EXPECT_EQ(s.material, kSectionAluminium);
  SectionFill(-1);  // outside the table: nothing
  SectionFill(kSections);
}

TEST_F(MultiSectionTest, ResultTakesTheStoredSectionsWithTheirNamesAsText) {
  CableSection s[kSections] = {Section(500, "Cu 10mm2", 1000, 0, 1.84f),
                               Section(300, "ABCDEFGHIJKLMNOP", 5000, 1, 0.641f)};
  // A name with bytes after its terminator, and a table changed but not stored.
  std::memcpy(s[0].name + 9, "garbage", 7);
  StoreSectionsInBlock(s);
  cableLibrary.sections[2].length = 999;
  MrSetShort(MR_CABLE_DATA_LEVEL + 272, 0x1234);  // the loaded cable follows the sections
  CopySectionsIntoResult();
  EXPECT_EQ(MrShort(ResultSectionAt(0)), 500);
  EXPECT_EQ(MrShort(ResultSectionAt(0) + 18), 1000);
  EXPECT_EQ(MrShort(ResultSectionAt(1) + 20), 1);
  EXPECT_FLOAT_EQ(MrFloat(ResultSectionAt(1) + 22), 0.641f);
  EXPECT_EQ(MrShort(ResultSectionAt(2)), 0);
  auto name = [](int s) {
    std::string n;
    for (int i = 0; i < 16; i += 2) {
      const auto w = static_cast<uint16_t>(MrShort(ResultSectionAt(s) + 2 + i));
      n += static_cast<char>(w & 0xFF);
      n += static_cast<char>(w >> 8);
    }
    return n;
  };
  EXPECT_EQ(name(0), std::string("Cu 10mm2", 8) + std::string(8, '\0'));
  EXPECT_EQ(name(1), std::string("ABCDEFGHIJKLMNO") + '\0');
  EXPECT_EQ(MrShort(MR_CABLE_DATA_LEVEL + 272), 0x1234);
}

TEST_F(MultiSectionTest, ResultViewDrawsTheResultsCopyWithoutSoftKeys) {
  StoreThree();
  CopySectionsIntoResult();
  StoreSectionsInBlock(CableLibraryState{}.sections);  // the stored table is emptied since
  ParamSet(PAR_CABLE_TEMPERATURE, 200);
  MultiSectionResultView();
  EXPECT_EQ(TextAt(48, 105), "  500");
  EXPECT_EQ(TextAt(120, 117), "Al 50mm2");
  EXPECT_EQ(TextAt(190, 117), "φ50.00  Al");
  EXPECT_EQ(TextAt(270, 117), "  0.641");
  EXPECT_EQ(TextAt(48, 141), "");
  for (const VisibleText& t : VisibleTexts()) EXPECT_LT(t.y, 227) << t.text;
}

TEST_F(MultiSectionTest, DeleteMovesTheLaterSectionsUpAndSaveStoresThem) {
  StoreThree();
  // EDIT, Down to section 2, DELETE, SAVE, ESC.
  Keys({KiF1, KiDown, KiF2, KiF1, KiEsc});
  MultiSectionEditor();
  CableSection stored[kSections];
  LoadSectionsFromBlock(stored);
  EXPECT_EQ(stored[0].length, 500);
  EXPECT_EQ(stored[1].length, 200);
  EXPECT_STREQ(stored[1].name, "Cu 95mm2");
  EXPECT_EQ(stored[2].length, 0);
  EXPECT_EQ(stored[9].length, 0);
}

TEST_F(MultiSectionTest, LengthEntryKeepsCancelsOrEmptiesASection) {
  StoreThree();
  // Section 1: F3, ESC keeps 500. Section 2: F3, ENTER without digits empties it (a gap); Down
  // does not pass the gap. Row 4 is not reached; section 3 keeps its row.
  Keys({KiF1, KiF3, KiEsc, KiDown, KiF3, KiEnter, KiDown, KiF1, KiEsc});
  MultiSectionEditor();
  CableSection stored[kSections];
  LoadSectionsFromBlock(stored);
  EXPECT_EQ(stored[0].length, 500);
  EXPECT_EQ(stored[1].length, 0);
  EXPECT_EQ(stored[2].length, 200);
  EXPECT_EQ(MrShort(MR_CABLE_DATA_LEVEL + CD_LAST_SECTION), 0);
}

TEST_F(MultiSectionTest, EscInTheLengthOfANewRowAddsNoSection) {
  // Row 1 of an empty table: F3, ESC; then F3, 5, ENTER.
  Keys({KiF1, KiF3, KiEsc, KiF1, KiEsc});
  MultiSectionEditor();
  CableSection stored[kSections];
  LoadSectionsFromBlock(stored);
  EXPECT_EQ(stored[0].length, 0);
  Keys({KiF1, KiF3, kFive, kZero, KiEnter, KiF1, KiEsc});
  MultiSectionEditor();
  LoadSectionsFromBlock(stored);
  EXPECT_EQ(stored[0].length, 50);
  EXPECT_EQ(MrShort(MR_CABLE_DATA_LEVEL + CD_LAST_SECTION), 0);
}

TEST_F(MultiSectionTest, ApplyNeedsSectionOneAndLeavingRestoresTheAppliedCable) {
  ApplyStandardCable(StandardIndex("Cu 35mm2"));
  Keys({KiF4, KiEsc});  // APPLY without sections does nothing
  MultiSectionEditor();
  EXPECT_EQ(cableLibrary.cableSource, 0);
  StoreThree();
  // EDIT, C.LIBR. on section 1: STANDARD CABLES, the first cable, APPLY; SAVE; APPLY.
  Keys({KiF1, KiF4, KiDown, KiEnter, KiEnter, KiF4, KiF1, KiF4});
  MultiSectionEditor();
  EXPECT_EQ(cableLibrary.cableSource, 1);
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "Cu 35mm2");
  CableSection stored[kSections];
  LoadSectionsFromBlock(stored);
  EXPECT_STREQ(stored[0].name, "Cu 10mm2");
  EXPECT_FALSE(cableLibrary.backupA.held);
}

TEST_F(MultiSectionTest, EditorOpenedAgainFromItsOwnPickKeepsTheFirstBackup) {
  ApplyStandardCable(StandardIndex("Cu 35mm2"));
  StoreThree();
  cableLibrary.cableSource = 1;
  // EDIT, C.LIBR.: a standard cable taken but its data left with ESC (it stays applied), then
  // APPLIED CABLE opens this screen again, which is left; the menu and the screen are left too.
  Keys({KiF1, KiF4, KiDown, KiEnter, KiEnter, KiEsc, KiUp, KiEnter, KiEsc, KiEsc, KiEsc});
  MultiSectionEditor();
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "Cu 35mm2");
  EXPECT_FALSE(cableLibrary.backupA.held);
  EXPECT_EQ(cableLibrary.openEditors, 0);
  EXPECT_STREQ(cableLibrary.sections[0].name, "Cu 10mm2");  // the section took the pick
}

}  // namespace
