// The result-memory fuzz targets' checks with fixed seeds, so they run in every build.
#include "fuzz/result_memory_entries.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Entry = std::string (*)(const uint8_t*, size_t);

void RunSeeded(Entry entry, size_t maxSize, int runs, uint32_t seed) {
  std::mt19937 random(seed);
  for (int run = 0; run < runs; ++run) {
    std::vector<uint8_t> bytes(1 + random() % maxSize);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    bytes[0] = static_cast<uint8_t>(run);  // every choice of the first byte in turn
    ASSERT_EQ(entry(bytes.data(), bytes.size()), "") << "run " << run;
  }
}

TEST(ResultMemoryFuzz, ResultsCheckLeavesASoundDirectory) {
  RunSeeded(ResultsCheckOverStore, 8000, 300, 16);
}

TEST(ResultMemoryFuzz, ParamsDeserializeKeepsParametersInRange) {
  RunSeeded(ParamsDeserializeChunk, 1100, 400, 17);
}

TEST(ResultMemoryFuzz, RecallAfterDamage) {
  RunSeeded(RecallAfterDamage, 200, 200, 18);
}

TEST(ResultMemoryFuzz, ListAfterDamage) {
  RunSeeded(ListAfterDamage, 200, 256, 19);
}

TEST(ResultMemoryFuzz, ExtremeWords) {
  for (uint8_t fill : {0x00, 0xFF, 0x7F, 0x80, 0x02}) {
    for (uint8_t how = 0; how < 8; ++how) {
      std::vector<uint8_t> bytes(3000, fill);
      bytes[0] = how;
      EXPECT_EQ(ResultsCheckOverStore(bytes.data(), bytes.size()), "") << int(fill);
      EXPECT_EQ(ParamsDeserializeChunk(bytes.data(), 1025), "") << int(fill);
      EXPECT_EQ(RecallAfterDamage(bytes.data(), 64), "") << int(fill);
    }
  }
}

}  // namespace
