// The measurement working data, the cable library started from it and the result memory across
// power cycles of the whole instrument.
#include <gtest/gtest.h>

#include "cables/cable_library.h"
#include "host/nv_words.h"
#include "measure/working_data.h"
#include "results/result_memory.h"
#include "settings/settings_store.h"
#include "tests/support/power_cycle_fixture.h"

namespace {

using MeasuringPowerTest = PowerCycleFixture;

TEST_F(MeasuringPowerTest, TheLoopLimitSurvivesAPowerCycle) {
  PowerCycle(100, 5000, [] {
    EXPECT_EQ(WorkingFloat(WD_LOOP_LIMIT), 1000.0f);  // first power-on: the defaults
    EXPECT_EQ(WorkingLong(WD_TONE), 0u);
    EXPECT_EQ(SectionLength(0), 0);
    SetWorkingFloat(WD_LOOP_LIMIT, 470.0f);
    SetWorkingLong(WD_TONE, 1);
  });
  At(6000, [] { ResetWorkingDataState(); });  // whatever the working copy holds while off
  PowerCycle(7000, 12000, [] {
    EXPECT_EQ(WorkingFloat(WD_LOOP_LIMIT), 470.0f);
    EXPECT_EQ(WorkingLong(WD_TONE), 1u);
  });
  Run(13000);
}

// The main menu starts the cable library from the working data it loads: the multi-section table
// kept in the block comes back after a power cycle.
TEST_F(MeasuringPowerTest, TheCableLibraryStartsFromTheWorkingData) {
  PowerCycle(100, 5000, [] {
    workingData.words[WD_SECTIONS] = 700;
    workingData.words[WD_SECTIONS + 1] = 'C' | 'u' << 8;
  });
  At(6000, [] { ResetCableLibraryState(); });  // whatever the working copy holds while off
  PowerCycle(7000, 12000, [] {
    EXPECT_EQ(cableLibrary.sections[0].length, 700);
    EXPECT_EQ(cableLibrary.sections[0].name[0], 'C');
    EXPECT_EQ(cableLibrary.sections[0].name[1], 'u');
    EXPECT_EQ(cableLibrary.sections[1].length, 0);
  });
  Run(13000);
}

TEST_F(MeasuringPowerTest, ADamagedDirectoryIsCutBackAtPowerOn) {
  PowerCycle(100, 5000, [] {
    // Two stored results of one data chunk each, the second ending one word short.
    for (uint32_t at : {2560u, 2660u}) {
      NvWords[at] = 100;
      NvWords[at + 1] = CHUNK_DATA;
    }
    ResultDirectory& d = resultMemory.directory;
    d.count = 2;
    d.start[1] = 2660;
    d.start[2] = 2759;
    ResultDirectoryWrite();
  });
  PowerCycle(7000, 12000, [] {
    EXPECT_EQ(resultMemory.directory.count, 1);
    EXPECT_EQ(NvReadWord(kNvResultDirectory), 1);
  });
  Run(13000);
}

}  // namespace
