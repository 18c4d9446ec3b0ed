#include "fuzz/cable_block_entries.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The fuzz target's check with fixed seeds, so it runs in every build.
TEST(CableBlockTest, RandomBlocksLoadAndCopySoundly) {
  std::mt19937 random(20261216);
  for (int run = 0; run < 300; ++run) {
    std::vector<uint8_t> bytes(1 + random() % 347);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    bytes[0] = static_cast<uint8_t>(run & 1);
    // Most runs get plausible lengths, so the names and numbers behind them are read too.
    for (size_t w = 28; run % 3 != 0 && w < 158 && 2 * w + 2 < bytes.size(); w += 13) {
      bytes[1 + 2 * w] = static_cast<uint8_t>(random() % 40);
      bytes[2 + 2 * w] = 0;
    }
    ASSERT_EQ(CableBlockOverStore(bytes.data(), bytes.size()), "") << "run " << run;
  }
}

TEST(CableBlockTest, ExtremeBlocksLoadAndCopySoundly) {
  for (uint8_t fill : {0x00, 0xFF, 0x7F, 0x80, 0x20}) {
    std::vector<uint8_t> bytes(347, fill);
    bytes[0] = 1;
    EXPECT_EQ(CableBlockOverStore(bytes.data(), bytes.size()), "") << int(fill);
  }
}

}  // namespace
