/*
 * Drives the result memory and the parameter chunks through the store words directly. The fixture
 * rebuilds the parameter table and empties the directory before each test. StoreResults lays down
 * results of chosen sizes as data chunks and writes the directory without checking it, so each
 * test calls ResultsCheck or ResultDirectorySound itself. Other tests build parameter chunks with
 * ParamsSerialize or by hand and read them back through ParamsDeserialize.
 */
#include "results/result_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "firmware/reset_all.h"
#include "host/nv_words.h"
#include "measure/meas_result.h"
#include "results/result_params.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "ui/catalogue.h"

namespace {

class ResultMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    ParamTableRebuild(0);
    ResultsErase(0);
  }

  // Stores a directory of results of the given sizes, each one data chunk, and checks it in.
  static void StoreResults(const std::vector<uint32_t>& sizes, uint16_t reserved = 0) {
    ResultDirectory d{};
    d.start[0] = kResultAreaStart;
    uint32_t p = kResultAreaStart;
    int i = 0;
    for (uint32_t size : sizes) {
      for (uint32_t left = size; left > 0;) {
        // Each result is cut into chunks of at most 512 words without leaving a tail shorter than
        // 2: 600 gives 512 and 88, while 513 gives 500 and 13.
        uint32_t length = left > 512 ? (left - 512 >= 2 ? 512 : 500) : left;
        NvWords[p] = static_cast<int16_t>(length);
        NvWords[p + 1] = CHUNK_DATA;
        // Payload words carry the result's index and position, so a moved word can be recognised
        // after a delete.
        for (uint32_t w = 2; w < length; ++w) NvWords[p + w] = static_cast<int16_t>(i * 1000 + w);
        p += length;
        left -= length;
      }
      d.start[++i] = p;
    }
    d.count = static_cast<uint16_t>(sizes.size());
    d.reserved = reserved;
    WriteDirectory(d);
  }
  static void WriteDirectory(const ResultDirectory& d) {
    uint16_t words[kDirectoryWords];
    DirectoryToWords(d, words);
    NvWriteWords(kNvResultDirectory, reinterpret_cast<const int16_t*>(words), kDirectoryWords);
  }
  static ResultDirectory StoredDirectory() {
    uint16_t words[kDirectoryWords];
    NvReadWords(reinterpret_cast<int16_t*>(words), kNvResultDirectory, kDirectoryWords);
    ResultDirectory d{};
    DirectoryFromWords(words, d);
    return d;
  }
};

TEST_F(ResultMemoryTest, DirectoryWordsPutEachStartLowWordFirst) {
  ResultDirectory d{};
  d.count = 3;
  d.reserved = 7;
  d.start[0] = 2560;
  // 0x00010002 splits into low word 2 and high word 1, and 65536 in start[200] into 0 and 1 at
  // words 402 and 403.
  d.start[1] = 0x00010002;
  d.start[200] = 65536;
  uint16_t words[kDirectoryWords];
  DirectoryToWords(d, words);
  EXPECT_EQ(words[0], 3);
  EXPECT_EQ(words[1], 7);
  EXPECT_EQ(words[2], 2560);
  EXPECT_EQ(words[3], 0);
  EXPECT_EQ(words[4], 2);
  EXPECT_EQ(words[5], 1);
  EXPECT_EQ(words[402], 0);
  EXPECT_EQ(words[403], 1);
  ResultDirectory back{};
  DirectoryFromWords(words, back);
  EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0);
}

TEST_F(ResultMemoryTest, ParameterChunkOfTheInitialTable) {
  std::strcpy(ParamText(PAR_RESULT_NAME), "AB");
  ParamSet(PAR_RESULT_TIME, 0x12345678);
  ParamSet(PAR_WIRE_MATERIAL, TX_AL);
  ParamSet(PAR_CABLE_TEMPERATURE, -5);
  uint16_t chunk[kChunkMaxWords] = {};
  EXPECT_EQ(ParamsSerialize(chunk, 0), 0);
  // 150 is the 2 header words plus 2 + length for each of the 16 entries below: 10 for each 8-word
  // text, 66 for the notes, 4 for each 2-word value and 3 for each one-word value. Every entry
  // fits, so the call returns 0, and the setup's name, time and type are left out.
  EXPECT_EQ(chunk[0], 150);
  EXPECT_EQ(chunk[1], CHUNK_PARAMS);

  struct Entry {
    uint16_t code, length, first, second;
  };
  const Entry expected[] = {
      {1, 8, 'A' | 'B' << 8, 0},  // RESULT NAME
      {2, 2, 0x1234, 0x5678},     // TIME, high half first
      {4, 8, 0, 0},               // OPERATOR'S NAME
      {10, 1, 956, 0},            // MEASURING MODE "VOLTAGE"
      {941, 8, 0, 0},             // CABLE TYPE
      {953, 1, 1000, 0},          // WIRE CROSS-SECTION
      {955, 1, 0xFFFB, 0},        // CABLE TEMPERATURE
      {964, 1, 0x8000, 0},        // MUTUAL CAPACITANCE not set
      {791, 1, 0x8000, 0},        // WIRE TO GND CAPAC
      {965, 2, 0, 1840},          // CABLE RESISTANCE 20C
      {966, 1, 968, 0},           // WIRE MATERIAL "Al"
      {963, 1, 1000, 0},          // CABLE LENGTH
      {219, 1, 220, 0},           // INPUT MODE "NOISE PROTECTED"
      {463, 64, 0, 0},            // NOTES
      {1071, 8, 0, 0},            // Serial number
      {1074, 8, 0, 0},            // Software version
  };
  // Entries follow table order, each being its code, its length and then its data, starting after
  // the 2 header words.
  int p = 2;
  for (const Entry& e : expected) {
    EXPECT_EQ(chunk[p], e.code) << "at " << p;
    EXPECT_EQ(chunk[p + 1], e.length) << e.code;
    EXPECT_EQ(chunk[p + 2], e.first) << e.code;
    if (e.length > 1) {
      EXPECT_EQ(chunk[p + 3], e.second) << e.code;
    }
    p += 2 + e.length;
  }
  EXPECT_EQ(p, 150);
}

TEST_F(ResultMemoryTest, AFurtherChunkStartsAtTheGivenTablePosition) {
  int notes = 0;
  while (StorageCodeTable[notes].code != 463) ++notes;
  uint16_t chunk[kChunkMaxWords] = {};
  EXPECT_EQ(ParamsSerialize(chunk, notes), 0);
  // From the NOTES position on, only NOTES and the two 8-word texts after it remain: 2 header
  // words, 2 + 64, then 2 + 8 twice, 88 in all.
  EXPECT_EQ(chunk[0], 2 + 66 + 10 + 10);
  EXPECT_EQ(chunk[2], 463);
  EXPECT_EQ(chunk[2 + 66], 1071);
  EXPECT_EQ(chunk[2 + 76], 1074);
  // Past the table: an empty chunk.
  EXPECT_EQ(ParamsSerialize(chunk, kStorageCodeCount), 0);
  EXPECT_EQ(chunk[0], 2);
}

TEST_F(ResultMemoryTest, ParameterChunkComesBack) {
  std::strcpy(ParamText(PAR_NOTES), "NOTE ONE");
  std::strcpy(ParamText(PAR_CABLE_TYPE), "XY-20");
  ParamSet(PAR_MEASURING_MODE, TX_DC_R_K_PFM);
  ParamSet(PAR_CABLE_RESISTANCE_20C, 123456);
  ParamSet(PAR_CABLE_TEMPERATURE, -120);
  ParamSet(PAR_WIRE_MATERIAL, TX_AL);
  uint16_t chunk[kChunkMaxWords] = {};
  ParamsSerialize(chunk, 0);

  ParamTableRebuild(1);
  ParamsDeserialize(chunk);
  EXPECT_STREQ(ParamText(PAR_NOTES), "NOTE ONE");
  EXPECT_STREQ(ParamText(PAR_CABLE_TYPE), "XY-20");
  EXPECT_EQ(ParamGet(PAR_MEASURING_MODE), TX_DC_R_K_PFM);
  EXPECT_EQ(ParamGet(PAR_CABLE_RESISTANCE_20C), 123456);
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), -120);
  EXPECT_EQ(ParamGet(PAR_WIRE_MATERIAL), TX_AL);
}

TEST_F(ResultMemoryTest, DamagedEntriesArePassedOver) {
  ParamSet(PAR_CABLE_TEMPERATURE, 55);
  ParamSet(PAR_MEASURING_MODE, TX_MURRAY);
  struct Case {
    std::vector<uint16_t> entries;
    int32_t mode, temperature;
  };
  const Case cases[] = {
      {{10, 1, 12345}, TX_VOLTAGE_MODE, 55},       // unknown choice code: the first entry
      {{10, 1, 966}, TX_VOLTAGE_MODE, 55},         // a parameter's code as a value
      {{10, 2, 985, 0, 955, 1, 7}, TX_MURRAY, 7},  // wrong length: passed over by its length
      {{9999, 1, 1, 955, 1, 8}, TX_MURRAY, 8},     // unknown code
      {{956, 1, 1, 955, 1, 9}, TX_MURRAY, 9},      // a value code is no parameter
      {{955, 3, 1}, TX_MURRAY, 55},                // an entry past the chunk's end
      {{463, 65, 0}, TX_MURRAY, 55},               // a text longer than its buffer
  };
  // Each case builds a chunk around its entries; the expected values show which entries are passed
  // over while the entries after them still apply.
  for (const Case& c : cases) {
    ParamSet(PAR_CABLE_TEMPERATURE, 55);
    ParamSet(PAR_MEASURING_MODE, TX_MURRAY);
    uint16_t chunk[kChunkMaxWords] = {};
    chunk[1] = CHUNK_PARAMS;
    std::copy(c.entries.begin(), c.entries.end(), chunk + 2);
    chunk[0] = static_cast<uint16_t>(2 + c.entries.size());
    // The 65-word text case holds only its header and one data word, so the length word is raised
    // to 69. The entry then ends exactly at the chunk's end and is refused on the buffer size
    // alone.
    if (c.entries[1] == 65) chunk[0] = 2 + 2 + 65;
    ParamsDeserialize(chunk);
    EXPECT_EQ(ParamGet(PAR_MEASURING_MODE), c.mode) << c.entries[0];
    EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), c.temperature) << c.entries[0];
  }
  // A chunk of another kind is ignored.
  uint16_t data[kChunkMaxWords] = {5, CHUNK_DATA, 955, 1, 3};
  ParamsDeserialize(data);
  EXPECT_EQ(ParamGet(PAR_CABLE_TEMPERATURE), 55);
}

TEST_F(ResultMemoryTest, MeasuringModeFollowsTheMeasMode) {
  const struct {
    int16_t mode;
    int32_t measuringMode;
  } cases[] = {{11, TX_VOLTAGE_MODE}, {105, TX_R_2W},       {110, TX_C_2W_GND},
               {113, TX_DC_K_PFM},    {114, TX_DC_R_K_PFM}, {116, TX_AC_R_K_PFM},
               {120, TX_A_3_POINT},   {121, TX_CONDITION},  {599, TX_CONDITION},
               {118, TX_CONDITION}};
  // Modes missing from the mode table leave MEASURING MODE as it was, so 599 and 118 expect
  // TX_CONDITION only because 121 set it just before; the order of the cases matters.
  for (const auto& c : cases) {
    SetMeasMode(c.mode);
    SetMeasuringModeFromMeasMode();
    EXPECT_EQ(ParamGet(PAR_MEASURING_MODE), c.measuringMode) << c.mode;
  }
}

TEST_F(ResultMemoryTest, DeletingMovesLaterResultsDown) {
  StoreResults({300, 400, 500});
  ResultsCheck();
  ASSERT_EQ(resultMemory.directory.count, 3);
  // Word 2 of the second result and the last word of the third are taken before the delete, to
  // find them again 300 words lower.
  const int16_t firstOfSecond = NvWords[2560 + 300 + 2];
  const int16_t lastOfThird = NvWords[2560 + 1200 - 1];
  resultMemory.currentResult = 0;
  EXPECT_EQ(ResultDelete(0), 1);
  ResultDirectory d = StoredDirectory();
  // With 300 words gone from the front, the 400-word result now ends at 2960 and the 500-word one
  // at 3460.
  EXPECT_EQ(d.count, 2);
  EXPECT_EQ(d.start[0], 2560u);
  EXPECT_EQ(d.start[1], 2560u + 400);
  EXPECT_EQ(d.start[2], 2560u + 900);
  EXPECT_EQ(NvWords[2560 + 2], firstOfSecond);
  EXPECT_EQ(NvWords[2560 + 900 - 1], lastOfThird);
  EXPECT_TRUE(ResultDirectorySound(resultMemory.directory));

  resultMemory.currentResult = 1;  // the last one: nothing moves
  EXPECT_EQ(ResultDelete(0), 1);
  EXPECT_EQ(resultMemory.directory.count, 1);
  resultMemory.currentResult = 1;  // out of range
  EXPECT_EQ(ResultDelete(0), 0);
  // After the two deletes only the 400-word result remains, ending at 2960.
  EXPECT_EQ(ResultFreeWords(), 65536u - 2560 - 400);
}

TEST_F(ResultMemoryTest, PowerOnCheckCutsTheDirectoryBackToItsSoundResults) {
  struct Case {
    const char* what;
    void (*damage)(ResultDirectory&);
    uint16_t reserved;
    uint16_t count, reservedAfter;
  };
  const Case cases[] = {
      {"sound", [](ResultDirectory&) {}, 0, 3, 0},
      {"second entry one word short", [](ResultDirectory& d) { d.start[2] -= 1; }, 0, 1, 0},
      {"third ends past the store", [](ResultDirectory& d) { d.start[3] = 65537; }, 0, 2, 0},
      {"more than 200", [](ResultDirectory& d) { d.count = 201; }, 0, 0, 0},
      {"start[0] moved", [](ResultDirectory& d) { d.start[0] = 2561; }, 0, 0, 0},
      {"empty entry", [](ResultDirectory& d) { d.start[2] = d.start[1]; }, 0, 1, 0},
      {"a chunk length of 1", [](ResultDirectory& d) { NvWords[d.start[1]] = 1; }, 0, 1, 0},
      {"a chunk length of 513", [](ResultDirectory& d) { NvWords[d.start[0]] = 513; }, 0, 0, 0},
      {"reserved with a sound next entry",
       [](ResultDirectory& d) {
         d.count = 2;  // the third result counts as the one being written
       },
       1, 2, 1},
      {"reserved with a broken next entry",
       [](ResultDirectory& d) {
         d.count = 2;
         // Entry 2 now ends one word past its chunks, so the walk reads the next word as a length.
         // Whatever that word holds, the walk cannot stop exactly on the new end, so the extra
         // entry fails and reserved is cleared.
         d.start[3] += 1;
       },
       1, 2, 0},
  };
  // Each case stores 327, 476 and 600 words afresh, which overwrites chunk words damaged by an
  // earlier case before the new damage goes in.
  for (const Case& c : cases) {
    ResetAllState();
    StoreResults({327, 476, 600}, c.reserved);
    ResultDirectory d = StoredDirectory();
    c.damage(d);
    WriteDirectory(d);
    ResultsCheck();
    // Example: with start[2] one word short, entry 1's 476-word chunk runs past its end, so only
    // entry 0 counts. With start[3] at 65537, entry 2 passes the area and 2 remain.
    EXPECT_EQ(resultMemory.directory.count, c.count) << c.what;
    EXPECT_EQ(resultMemory.directory.reserved, c.reservedAfter) << c.what;
    EXPECT_TRUE(ResultDirectorySound(resultMemory.directory)) << c.what;
    EXPECT_EQ(StoredDirectory().count, c.count) << c.what;
  }
}

TEST_F(ResultMemoryTest, LoadingADamagedResultStopsAtTheDamage) {
  StoreResults({327});
  ResultsCheck();
  // 1000 is over the 512-word limit, so the first chunk is rejected before anything is read;
  // indexes 1 and -1 fall outside the single stored result.
  NvWords[2560] = 1000;  // passes the result's end
  EXPECT_EQ(ResultLoad(0), 0);
  EXPECT_EQ(ResultLoad(1), 0);
  EXPECT_EQ(ResultLoad(-1), 0);
}

}  // namespace
