/*
 * Tests the working data against the simulated store: the defaults that an empty store gives, the
 * block's place at store words 256 to 428, a save-and-load round trip, and the emptying of
 * sections. Sections are written straight into the store words, so each load sees them as stored
 * data.
 */
#include "measure/working_data.h"

#include <gtest/gtest.h>

#include "firmware/reset_all.h"
#include "host/nv_words.h"
#include "settings/settings_store.h"

namespace {

class WorkingDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllState(); }
  // Writes the length word of section s into the store itself, not into workingData, so only the
  // next load picks it up.
  static void SetStoredSection(int s, int16_t length) {
    NvWords[kNvWorkingData + WD_SECTIONS + s * kSectionWords] = length;
  }
};

TEST_F(WorkingDataTest, AnEmptyStoreGivesTheDefaults) {
  EXPECT_FALSE(LoadWorkingData());  // no marker in the store
  EXPECT_EQ(WorkingLong(WD_MARKER), kWorkingDataMarker);
  EXPECT_EQ(WorkingFloat(WD_LOOP_LIMIT), 1000.0f);
  EXPECT_EQ(WorkingLong(WD_TONE), 0u);
  EXPECT_EQ(WorkingFloat(WD_RESERVED_1), 1.0e6f);
  EXPECT_EQ(WorkingFloat(WD_TEST_LEADS + 6), 0.15f);
  EXPECT_EQ(WorkingFloat(WD_RESERVED_4 + 6), 0.063f);
  for (int s = 0; s < kSectionCount; ++s) EXPECT_EQ(SectionLength(s), 0);
}

TEST_F(WorkingDataTest, TheBlockLiesAtWords256To428) {
  LoadWorkingData();
  SetWorkingFloat(WD_LOOP_LIMIT, 250.0f);
  SetWorkingLong(WD_TONE, 1);
  workingData.words[kWorkingDataWords - 1] = 0x4321;
  SaveWorkingData();
  EXPECT_EQ(NvReadWord(256), 0x55AA);  // marker, low word first
  EXPECT_EQ(NvReadWord(257), 0);
  // WD_LOOP_LIMIT lies at words 258 and 259: the low half 0x0000 goes in 258 and the high half
  // 0x437A in 259.
  EXPECT_EQ(NvReadWord(259), 0x437A);  // 250.0f = 0x437A0000
  // WD_TONE is block word 10, which is store word 256 + 10 = 266.
  EXPECT_EQ(NvReadWord(266), 1);
  EXPECT_EQ(NvReadWord(428), 0x4321);
  // Word 429 lies just past the block and stays untouched.
  EXPECT_EQ(NvReadWord(429), 0);

  ResetWorkingDataState();
  EXPECT_TRUE(LoadWorkingData());
  EXPECT_EQ(WorkingFloat(WD_LOOP_LIMIT), 250.0f);
  EXPECT_EQ(WorkingLong(WD_TONE), 1u);
}

TEST_F(WorkingDataTest, SectionsFromTheFirstImpossibleLengthAreEmptied) {
  struct Case {
    int bad;         // section with the impossible length
    int16_t length;  // that length
  };
  // The cases cover a length that is too large, a negative one in the first section, one just over
  // the limit in the last section, and the smallest int16.
  const Case cases[] = {{2, 20000}, {0, -1}, {9, 10001}, {5, -32768}};
  for (const Case& c : cases) {
    ResetAllState();
    LoadWorkingData();
    // The saved block carries a valid marker, so the load below keeps the stored sections and does
    // not install defaults.
    SaveWorkingData();  // a valid block
    // Lengths 1, 101 … 901 are all in range, so only the bad case can start the emptying.
    for (int s = 0; s < kSectionCount; ++s) SetStoredSection(s, static_cast<int16_t>(100 * s + 1));
    SetStoredSection(c.bad, c.length);
    LoadWorkingData();
    for (int s = 0; s < kSectionCount; ++s) {
      EXPECT_EQ(SectionLength(s), s < c.bad ? 100 * s + 1 : 0) << c.bad << " section " << s;
    }
  }
  // The limits themselves are lengths in use.
  ResetAllState();
  LoadWorkingData();
  SaveWorkingData();
  // A length of 0 and the maximum of 10000 both pass the check, so section 2 keeps its 7.
  SetStoredSection(0, 0);
  SetStoredSection(1, 10000);
  SetStoredSection(2, 7);
  LoadWorkingData();
  EXPECT_EQ(SectionLength(1), 10000);
  EXPECT_EQ(SectionLength(2), 7);
}

}  // namespace
