#include "fuzz/store_power_on.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The fuzz target's check with fixed seeds, so it runs in every build.
TEST(StorePowerOnTest, RandomStoresComeBackInRange) {
  std::mt19937 random(20261216);
  for (int run = 0; run < 200; ++run) {
    std::vector<uint8_t> bytes(1 + random() % 3200);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    bytes[0] = static_cast<uint8_t>(run & 3);  // stamped or not, locked or not
    ASSERT_EQ(PowerOnWithStore(bytes.data(), bytes.size()), "") << "run " << run;
  }
}

TEST(StorePowerOnTest, ExtremeWordsComeBackInRange) {
  for (uint8_t fill : {0x00, 0xFF, 0x7F, 0x80, 0x55}) {
    std::vector<uint8_t> bytes(3200, fill);
    bytes[0] = 1;
    EXPECT_EQ(PowerOnWithStore(bytes.data(), bytes.size()), "") << int(fill);
  }
}

}  // namespace
