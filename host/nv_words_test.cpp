#include "host/nv_words.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/host_state.h"

namespace {

// Every test starts from a reset store and leaves it reset: the first reset of a run of the program
// skips reading the store, which is sound only while nothing writes it before that reset.
class NvWordsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetHostState(); }
  void TearDown() override { ResetHostState(); }
};

TEST_F(NvWordsTest, PrimitivesCopyAndStayInsideTheStore) {
  const int16_t words[] = {1, -2, 3, 32767, -32768};
  EXPECT_EQ(NvWriteWords(100, words, 5), 5u);
  EXPECT_EQ(NvReadWord(101), -2);
  int16_t back[5] = {};
  EXPECT_EQ(NvReadWords(back, 100, 5), 5u);
  EXPECT_EQ(std::memcmp(back, words, sizeof words), 0);

  // Copying upwards word by word from the lowest index repeats an overlapping pattern.
  NvCopyWords(101, 100, 4);
  EXPECT_EQ(NvReadWord(104), 1);

  // Ranges are cut at the end of the store.
  EXPECT_EQ(NvWriteWords(kNvWordCount - 2, words, 5), 2u);
  EXPECT_EQ(NvReadWords(back, kNvWordCount, 5), 0u);
  EXPECT_EQ(NvReadWord(kNvWordCount), 0);
  EXPECT_EQ(NvReadWord(kNvWordCount - 1), -2);

  char version[8] = "xxxxxxx";
  GetBootVersion(version);
  EXPECT_STREQ(version, "1.0");
  EXPECT_EQ(version[4], 'x');  // exactly four bytes written
}

// A reset after the first clears whatever was written, through the primitives or directly, from
// the first word to the last.
TEST_F(NvWordsTest, ALaterResetClearsTheWholeStore) {
  const int16_t word = -3;
  NvWriteWords(0, &word, 1);
  NvWords[kNvWordCount / 2] = 11;
  NvWords[kNvWordCount - 1] = 0x7FFF;
  ResetNvState();
  uint32_t nonZero = 0;
  for (int16_t w : NvWords) nonZero += w != 0;
  EXPECT_EQ(nonZero, 0u);
}

}  // namespace
