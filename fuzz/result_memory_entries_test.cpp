// The result-memory fuzz targets' checks with fixed seeds, so they run in every build.
#include "fuzz/result_memory_entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "firmware/reset_all.h"
#include "host/nv_words.h"
#include "measure/meas_result.h"
#include "results/result_memory.h"
#include "results/result_params.h"
#include "results/result_save.h"
#include "settings/nv_map.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"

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

// The seed corpora of the four targets (fuzz/corpus/<target>/): each seed passes its target's
// checks, so the fuzzer starts from sound stores and chunks and every finding is its own.
TEST(ResultMemoryFuzz, EverySeedOfTheCorporaPasses) {
  const std::pair<const char*, Entry> targets[] = {{"results_check", ResultsCheckOverStore},
                                                   {"params_deserialize", ParamsDeserializeChunk},
                                                   {"result_recall", RecallAfterDamage},
                                                   {"result_list", ListAfterDamage}};
  for (const auto& [name, entry] : targets) {
    const std::filesystem::path corpus =
        std::filesystem::path(KORVAN_SOURCE_DIR) / "fuzz" / "corpus" / name;
    int seeds = 0;
    for (const auto& file : std::filesystem::directory_iterator(corpus)) {
      std::ifstream in(file.path(), std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>()};
      EXPECT_EQ(entry(bytes.data(), bytes.size()), "") << file.path();
      ++seeds;
    }
    EXPECT_GE(seeds, 3) << corpus;
  }
}

// Writes the seeds of results_check and params_deserialize from a real instrument: the store
// after saving results (a few, and until the memory is full), and the parameter chunk as SAVE
// writes it. Run by hand when the store's layout changes (korvan_tests with
// --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_WriteStoreSeeds').
TEST(ResultMemoryFuzz, DISABLED_WriteStoreSeeds) {
  const std::filesystem::path corpus = std::filesystem::path(KORVAN_SOURCE_DIR) / "fuzz" / "corpus";
  auto write = [&](const char* target, const char* name, const std::vector<uint16_t>& words) {
    std::filesystem::create_directories(corpus / target);
    std::ofstream out(corpus / target / name, std::ios::binary);
    out.put(0);  // the first byte: every choice off, the words as they are
    for (uint16_t w : words) out.put(static_cast<char>(w & 0xFF)).put(static_cast<char>(w >> 8));
  };
  auto fresh = [] {
    ResetAllState();
    ParamTableRebuild(0);
    ResultsErase(0);
  };
  // The directory, then the result area up to the end of the last result.
  auto store = [] {
    const uint32_t end = resultMemory.directory.start[resultMemory.directory.count];
    std::vector<uint16_t> words;
    for (uint32_t w = kNvResultDirectory; w < kNvResultDirectory + kDirectoryWords; ++w)
      words.push_back(static_cast<uint16_t>(NvWords[w]));
    for (uint32_t w = kResultAreaStart; w < end; ++w)
      words.push_back(static_cast<uint16_t>(NvWords[w]));
    return words;
  };
  // What SAVE does once the name is typed: the chunks, then the count. False when another
  // result of the size of the last one would not fit (the save would ask what to do).
  auto save = [](int r) {
    const ResultDirectory& d = resultMemory.directory;
    if (d.count > 0 && ResultFreeWords() < 2 * (d.start[d.count] - d.start[d.count - 1]))
      return false;
    SetMeasMode(static_cast<int16_t>(105 + r % 6));
    ClearResults();
    ParamSet(PAR_CABLE_TEMPERATURE, (r * 7) % 60);
    if (ResultSave(1) != 2) return false;
    resultMemory.directory.count = static_cast<uint16_t>(resultMemory.currentResult + 1);
    ResultDirectoryWrite();
    return true;
  };
  fresh();
  write("results_check", "empty", store());
  for (int r = 0; r < 3; ++r) ASSERT_TRUE(save(r));
  write("results_check", "three_results", store());
  for (int r = 3; r < kMaxResults && save(r);) ++r;
  write("results_check", "full_memory", store());

  uint16_t chunk[kChunkMaxWords];
  for (int variant = 0; variant < 3; ++variant) {
    fresh();
    if (variant > 0) ParamSet(PAR_CABLE_TEMPERATURE, 25 + variant);
    if (variant > 1) ParamSet(PAR_LANGUAGE, 1);
    ParamsSerialize(chunk, 0);
    write("params_deserialize", ("parameters_" + std::to_string(variant)).c_str(),
          std::vector<uint16_t>(chunk, chunk + std::min<int>(chunk[0], kChunkMaxWords)));
  }
}

}  // namespace
