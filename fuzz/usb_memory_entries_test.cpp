#include "fuzz/usb_memory_entries.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

const uint8_t* Bytes(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

// The fuzz targets' checks with fixed seeds, so they run in every build: the sound seed is
// accepted, and random bytes, flipped bytes and cuts are refused without a trace or accepted
// with every invariant holding.
TEST(UsbMemoryEntries, SetupFiles) {
  const std::string seed = SeedSetupFile();
  ASSERT_EQ(LoadSetupFileBytes(Bytes(seed), seed.size()), "");
  std::mt19937 random(35);
  for (int run = 0; run < 300; ++run) {
    std::string input = seed;
    if (run % 3 == 0) {
      input[1 + random() % (input.size() - 1)] = static_cast<char>(random());
    } else if (run % 3 == 1) {
      input.resize(1 + random() % (input.size() - 1));
    } else {
      input.assign(1 + random() % 400, '\0');
      for (char& c : input) c = static_cast<char>(random());
    }
    input[0] = static_cast<char>(run % 6 < 3 ? 0 : 1);  // as it is, or with its checksum made right
    ASSERT_EQ(LoadSetupFileBytes(Bytes(input), input.size()), "") << "run " << run;
  }
}

TEST(UsbMemoryEntries, KeptMemories) {
  const std::string seed = SeedKeptMemory();
  ASSERT_EQ(LoadKeptMemoryBytes(Bytes(seed), seed.size()), "");
  std::mt19937 random(36);
  for (int run = 0; run < 40; ++run) {
    std::string input = seed;
    if (run % 2 == 0)
      input[1 + random() % (input.size() - 1)] = static_cast<char>(random());
    else
      input.resize(1 + random() % (input.size() - 1));
    input[0] = static_cast<char>(run % 4 < 2 ? 0 : 1);  // as it is, or made sound around it
    ASSERT_EQ(LoadKeptMemoryBytes(Bytes(input), input.size()), "") << "run " << run;
  }
}

}  // namespace
