/*
 * Tests the round trip and each refusal path on a real file in a temporary directory per test,
 * with NvWords reset before and after. Each case checks the status, what became of the file on
 * disk, whether the store changed and what KeptMemoryWritable says.
 */
#include "host/kept_memory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/nv_words.h"

namespace {

namespace fs = std::filesystem;
constexpr uint32_t kLayout = 0x12345678;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class KeptMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetNvState();
    // The seed and the test name keep each test's directory apart, and removing it first keeps a
    // leftover file from changing the outcome.
    directory =
        fs::temp_directory_path() /
        ("kept-memory-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(directory);
    fs::create_directories(directory);
    file = (directory / "m.bin").string();
  }
  void TearDown() override {
    ResetNvState();
    fs::remove_all(directory);
  }
  // A store with something in its first, a middle and its last kept word.
  static void Fill() {
    NvWords[0] = 1;
    // A negative word checks that the sign survives the two-byte form.
    NvWords[2560] = -2;
    NvWords[kKeptWordCount - 1] = 0x7FFF;
  }
  fs::path directory;
  std::string file;
};

TEST_F(KeptMemoryTest, TheStoreComesBackWordForWord) {
  Fill();
  ASSERT_EQ(SaveKeptMemory(file, kLayout), "");
  ResetNvState();
  const KeptMemoryLoad load = LoadKeptMemory(file, kLayout, false);
  EXPECT_EQ(load.status, KeptMemoryStatus::Loaded);
  EXPECT_EQ(NvWords[0], 1);
  EXPECT_EQ(NvWords[2560], -2);
  EXPECT_EQ(NvWords[kKeptWordCount - 1], 0x7FFF);
  EXPECT_TRUE(KeptMemoryWritable(load));
}

TEST_F(KeptMemoryTest, NoFileIsAFreshStore) {
  const KeptMemoryLoad load = LoadKeptMemory(file, kLayout, false);
  EXPECT_EQ(load.status, KeptMemoryStatus::Missing);
  EXPECT_TRUE(KeptMemoryWritable(load));
}

// Truncated, cut to its header, a flipped bit in the words or in the header, another file
// altogether: refused, the store untouched and the file left for inspection.
TEST_F(KeptMemoryTest, ADamagedFileIsRefusedAndKept) {
  Fill();
  const std::string good = KeptMemoryBytes(kLayout);
  std::string flippedWord = good, flippedCount = good;
  // Offset 24 + 2 × 2560 is the low byte of word 2560, so only the checksum fails.
  flippedWord[24 + 2 * 2560] ^= 0x10;
  // Byte 18 holds the 01 of the count's bytes 00 00 01 00 (65536); the flip makes the count 0.
  flippedCount[18] ^= 0x01;
  // The one byte short, header-only and one byte long images fail the size check; the short text
  // already fails the magic test by its length.
  const std::string damaged[] = {good.substr(0, good.size() - 1),
                                 good.substr(0, 24),
                                 flippedWord,
                                 flippedCount,
                                 "not a memory",
                                 good + "x"};
  for (const std::string& bytes : damaged) {
    ResetNvState();
    Write(file, bytes);
    const KeptMemoryLoad load = LoadKeptMemory(file, kLayout, false);
    EXPECT_EQ(load.status, KeptMemoryStatus::Damaged) << bytes.size();
    EXPECT_NE(load.message.find(file), std::string::npos) << load.message;
    EXPECT_EQ(Read(file), bytes);
    // Still zero from the reset: no word was copied from a refused image.
    EXPECT_EQ(NvWords[2560], 0);
    // The file is kept where it was, so writing the store back would overwrite it.
    EXPECT_FALSE(KeptMemoryWritable(load));
  }
}

TEST_F(KeptMemoryTest, ADamagedFileCanBeSetAside) {
  Write(file, "short");
  const KeptMemoryLoad load = LoadKeptMemory(file, kLayout, true);
  EXPECT_EQ(load.status, KeptMemoryStatus::Damaged);
  EXPECT_EQ(load.setAside, file + ".damaged");
  EXPECT_EQ(Read(load.setAside), "short");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(KeptMemoryWritable(load));
}

TEST_F(KeptMemoryTest, AnotherLayoutIsSetAsideNeverLoaded) {
  Fill();
  // The file is written under another layout, and the set-aside name ends in that layout as eight
  // uppercase hex digits.
  const std::string other = KeptMemoryBytes(0xCAFE0001);
  Write(file, other);
  ResetNvState();
  const KeptMemoryLoad load = LoadKeptMemory(file, kLayout, false);
  EXPECT_EQ(load.status, KeptMemoryStatus::Foreign);
  EXPECT_EQ(load.setAside, file + ".layout-CAFE0001");
  EXPECT_EQ(Read(load.setAside), other);
  EXPECT_FALSE(fs::exists(file));
  // The store was filled before writing and reset before loading, so zero shows nothing was
  // loaded.
  EXPECT_EQ(NvWords[2560], 0);
  EXPECT_NE(load.message.find("set aside"), std::string::npos) << load.message;
  EXPECT_TRUE(KeptMemoryWritable(load));
}

}  // namespace
