#include "results/result_save.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/key_input.h"
#include "host/line_description.h"
#include "host/nv_words.h"
#include "host/screen_text.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "menus/about_screen.h"
#include "results/result_memory.h"
#include "results/show_result.h"
#include "settings/nv_map.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/host_fixture.h"
#include "tests/support/screen_reading.h"
#include "ui/catalogue.h"

namespace {

class ResultSaveTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    ParamTableRebuild(0);
    ResultsErase(0);
    SetMeasMode(MM_LOOP);
    ClearResults();
  }
  // SAVE RESULT with the name taken as it stands.
  int32_t SaveFromResultScreen() {
    PressAt(100, KiEnter);
    return ResultSave(0);
  }
  const ResultDirectory& Dir() { return resultMemory.directory; }
};

TEST_F(ResultSaveTest, ARecordComesBackWordForWord) {
  for (int i = 0; i < kMeasResultWords + kCompanionWords; ++i) {
    MeasResult.words[i] = static_cast<uint16_t>(i * 7919 + 3);
  }
  MrSetShort(MR_CABLE_KIND, 1);  // cable data: the whole companion block is stored
  ParamSet(PAR_CABLE_TEMPERATURE, -55);
  const MeasResultRecord saved = MeasResult;
  ASSERT_EQ(SaveFromResultScreen(), 2);
  EXPECT_EQ(Dir().count, 1);
  EXPECT_EQ(Dir().start[1], 2560u + 476);

  std::memset(&MeasResult, 0, sizeof MeasResult);
  ParamSet(PAR_CABLE_TEMPERATURE, 200);
  ASSERT_EQ(ResultLoad(0), 1);
  for (int i = 0; i < kMeasResultWords + kCompanionWords; ++i) {
    EXPECT_EQ(MeasResult.words[i], saved.words[i]) << "word " << i;
  }
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), -55);
}

// A saved result carries the instrument's serial number as it stands when the result is saved,
// and its recall brings that number back into the table.
TEST_F(ResultSaveTest, ASavedResultCarriesTheSerialNumber) {
  std::snprintf(identity.serialNumber, sizeof identity.serialNumber, "%s", "4711-0815");
  ASSERT_EQ(SaveFromResultScreen(), 2);
  std::snprintf(identity.serialNumber, sizeof identity.serialNumber, "%s", "9999");
  ASSERT_EQ(SaveFromResultScreen(), 2);
  ParamTextAt(ParamFind(PAR_SERIAL_NUMBER))[0] = 0;
  ASSERT_EQ(ResultLoad(0), 1);
  EXPECT_STREQ(ParamText(PAR_SERIAL_NUMBER), "4711-0815");
  ASSERT_EQ(ResultLoad(1), 1);
  EXPECT_STREQ(ParamText(PAR_SERIAL_NUMBER), "9999");
}

// On a line, each saved fault-location result notes its distance for the exercise's reveal; a new
// line starts the notes afresh, and without a line nothing is noted.
TEST_F(ResultSaveTest, AFaultLocationSavedOnALineNotesItsDistance) {
  const auto saveMurray = [&] {
    SetMeasMode(MM_MURRAY);
    ClearResults();
    MrSetFloat(MR_LXL, 0.3125f);
    MrSetFloat(MR_RX, 10.0f);
    MrSetFloat(MR_LENGTH, 1584.0f);
    ASSERT_EQ(SaveFromResultScreen(), 2);
  };
  saveMurray();
  EXPECT_TRUE(lineRecord.saved.empty());
  ConnectLine(LineDescription{});
  saveMurray();
  SetMeasMode(MM_LOOP);
  ASSERT_EQ(SaveFromResultScreen(), 2);  // not a fault location: not noted
  ASSERT_EQ(lineRecord.saved.size(), 1u);
  EXPECT_EQ(lineRecord.saved[0].method, "Murray");
  EXPECT_DOUBLE_EQ(lineRecord.saved[0].metres, 495.0);
  ConnectLine(LineDescription{});
  EXPECT_TRUE(lineRecord.saved.empty());
  DisconnectLine();
}

TEST_F(ResultSaveTest, WithoutCableDataOnlyTwoCompanionWordsAreStored) {
  MeasResult.words[kMeasResultWords + 5] = 0x5555;
  ASSERT_EQ(SaveFromResultScreen(), 2);
  EXPECT_EQ(Dir().start[0], 2560u);
  EXPECT_EQ(Dir().start[1], 2887u);            // words 2560-2886
  EXPECT_EQ(NvReadWord(2560 + 150), 173);      // data chunk A
  EXPECT_EQ(NvReadWord(2560 + 150 + 173), 4);  // data chunk B
  MeasResult.words[kMeasResultWords + 5] = 0x1111;
  ResultLoad(0);
  EXPECT_EQ(MeasResult.words[kMeasResultWords + 5], 0x1111);  // not in the chunk: kept
  EXPECT_EQ(ParamGet(PAR_MEASURING_MODE), TX_R_2W);
}

TEST_F(ResultSaveTest, EscOnTheNameSavesNothing) {
  PressAt(100, KiEsc);
  EXPECT_EQ(ResultSave(0), 0);
  EXPECT_EQ(Dir().count, 0);
}

TEST_F(ResultSaveTest, NotesAreTypedFromTheNameEditor) {
  At(100, [] { KeyButtonEvent(KiF4, 1); });
  At(200, [] { EXPECT_TRUE(OnScreen("NOTES")); });
  At(300, [] { KeyButtonEvent(KiUp, 1); });      // "5 jkl": J
  At(1500, [] { KeyButtonEvent(KiEnter, 1); });  // notes done
  At(2000, [] { KeyButtonEvent(KiEnter, 1); });  // name done
  EXPECT_EQ(ResultSave(0), 2);
  EXPECT_EQ(std::string(ParamText(PAR_NOTES)).substr(0, 1), "J");
}

TEST_F(ResultSaveTest, TheStoreFillsAfter192ResultsOfTheInitialKind) {
  int saved = 0;
  while (Dir().count == saved && saved < 250) {
    if (ResultFreeWords() < 327) break;
    ASSERT_EQ(SaveFromResultScreen(), 2);
    ++saved;
  }
  EXPECT_EQ(saved, 192);
  EXPECT_EQ(Dir().start[192], 2560u + 192 * 327);

  // The next one does not fit: the message until ESC, nothing counted.
  PressAt(100, KiEnter);
  At(2000, [] {
    EXPECT_TRUE(OnScreen("RESULT MEMORY FULL"));
    EXPECT_TRUE(OnScreen("The test result cannot be saved."));
    KeyButtonEvent(KiEsc, 1);
  });
  EXPECT_EQ(ResultSave(0), 0);
  EXPECT_EQ(Dir().count, 192);

  // A test about to start asks whether to go on without saving.
  At(100, [] {
    EXPECT_TRUE(OnScreen("Start test anyway?"));
    KeyButtonEvent(KiF3, 1);  // YES
  });
  EXPECT_EQ(ResultSave(1), 1);
  At(100, [] { KeyButtonEvent(KiF4, 1); });  // NO
  EXPECT_EQ(ResultSave(1), 0);
  EXPECT_EQ(Dir().count, 192);
  ResultsCheck();
  EXPECT_EQ(Dir().count, 192);
}

TEST_F(ResultSaveTest, TheDirectoryHoldsAtMost200Results) {
  // 199 small results already stored.
  ResultDirectory& d = resultMemory.directory;
  for (int i = 0; i < 199; ++i) {
    d.start[i + 1] = d.start[i] + 2;
    NvWords[d.start[i]] = 2;
    NvWords[d.start[i] + 1] = CHUNK_DATA;
  }
  d.count = 199;
  ResultDirectoryWrite();
  ASSERT_EQ(SaveFromResultScreen(), 2);
  EXPECT_EQ(Dir().count, 200);
  EXPECT_EQ(ResultFreeWords(), 0u);

  PressAt(100, KiEnter);
  At(2000, [] {
    EXPECT_TRUE(OnScreen("RESULT MEMORY FULL"));
    KeyButtonEvent(KiEsc, 1);
  });
  EXPECT_EQ(ResultSave(0), 0);
  EXPECT_EQ(Dir().count, 200);
  ResultsCheck();
  EXPECT_EQ(Dir().count, 200);
  resultMemory.currentResult = 199;
  ASSERT_EQ(ResultLoad(199), 1);
  EXPECT_EQ(MrShort(MR_MEAS_MODE), MM_LOOP);
}

// A save without room even for its first chunk still leaves the store's directory word for word
// as the working copy: the end of an earlier trial does not stay behind in the store.
TEST_F(ResultSaveTest, ASaveWithoutRoomKeepsTheStoredDirectoryEqualToTheWorkingCopy) {
  ResultDirectory& d = resultMemory.directory;
  d.count = 1;
  d.start[1] = kResultAreaEnd - 100;  // less room than one parameter chunk
  d.start[2] = kResultAreaEnd - 36;   // where an earlier trial ended
  ResultDirectoryWrite();
  At(100, [] { KeyButtonEvent(KiF4, 1); });  // NO: do not start the test anyway
  EXPECT_EQ(ResultSave(1), 0);
  uint16_t stored[kDirectoryWords], kept[kDirectoryWords];
  NvReadWords(reinterpret_cast<int16_t*>(stored), kNvResultDirectory, kDirectoryWords);
  DirectoryToWords(d, kept);
  EXPECT_EQ(std::memcmp(stored, kept, sizeof stored), 0);
  EXPECT_EQ(d.count, 1);
}

TEST_F(ResultSaveTest, ATrialSaveLeavesTheDirectoryAsItWas) {
  ASSERT_EQ(SaveFromResultScreen(), 2);
  const ResultDirectory before = Dir();
  EXPECT_EQ(ResultSave(1), 2);
  EXPECT_EQ(Dir().count, before.count);
  ResultsCheck();
  EXPECT_EQ(Dir().count, 1);
  EXPECT_EQ(Dir().start[1], before.start[1]);
}

TEST_F(ResultSaveTest, RecallLoadsTheResultAndShowsIt) {
  SetMeasMode(MM_MURRAY);
  ClearResults();
  MrSetFloat(MR_LXL, 0.25f);
  ASSERT_EQ(SaveFromResultScreen(), 2);
  SetMeasMode(MM_LOOP);
  ClearResults();
  At(100, [] {
    EXPECT_TRUE(OnScreen("FAULT LOCATION MURRAY METHOD"));
    EXPECT_TRUE(OnScreen("0.2500"));
    EXPECT_TRUE(OnScreen("SETUP"));
    EXPECT_FALSE(OnScreen("UNDER CONSTRUCTION"));
    KeyButtonEvent(KiEsc, 1);
  });
  EXPECT_EQ(ResultRecall(0), 1);
  EXPECT_EQ(resultMemory.currentResult, 0);
  EXPECT_EQ(MrFloat(MR_LXL), 0.25f);
  EXPECT_EQ(ResultRecall(1), 0);
}

TEST_F(ResultSaveTest, SavingThenDeletingTheFirstOfThree) {
  for (int16_t mode : {MM_LOOP, MM_RDIFF, MM_MURRAY}) {
    SetMeasMode(mode);
    ASSERT_EQ(SaveFromResultScreen(), 2);
  }
  resultMemory.currentResult = 0;
  At(100, [] {
    EXPECT_TRUE(OnScreen("DELETE"));
    KeyButtonEvent(KiF3, 1);
  });
  EXPECT_EQ(ResultDelete(1), 1);
  EXPECT_EQ(Dir().count, 2);
  EXPECT_EQ(Dir().start[0], 2560u);
  ASSERT_EQ(ResultLoad(0), 1);
  EXPECT_EQ(CurrentMeasMode(), MM_RDIFF);
  ASSERT_EQ(ResultLoad(1), 1);
  EXPECT_EQ(CurrentMeasMode(), MM_MURRAY);

  At(100, [] { KeyButtonEvent(KiF4, 1); });  // NO
  EXPECT_EQ(ResultsErase(1), 0);
  At(100, [] { KeyButtonEvent(KiF3, 1); });
  EXPECT_EQ(ResultsErase(1), 1);
  EXPECT_EQ(Dir().count, 0);
}

}  // namespace
