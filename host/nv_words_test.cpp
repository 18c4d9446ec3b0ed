#include "host/nv_words.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/host_state.h"

namespace {

TEST(NvWordsTest, PrimitivesCopyAndStayInsideTheStore) {
  ResetHostState();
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

}  // namespace
