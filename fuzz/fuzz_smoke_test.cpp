// Every fuzz entry runs on a few hundred seeded random and mutated inputs in each test run (and
// so under the sanitizers in CI); the libFuzzer targets explore further when built with clang.
#include "fuzz/fuzz_smoke.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"

namespace {

// The seeds, then random and mutated inputs from a generator seeded with `seed`.
void Smoke(FuzzEntry entry, const std::vector<std::string>& seeds, int rounds, uint64_t seed) {
  std::mt19937_64 random(seed);
  RunFuzzSmoke(entry, seeds, rounds, random);
}

TEST(FuzzSmoke, KeyScripts) {
  Smoke(FuzzKeyScript,
        {"power\nwait 2s\nexpect \"MAIN\"\n", "hold up 1.5s\ntype 123\n# x\nshot a.png\n",
         "expect-current \"a\\\"b\"\nwait 99999999999999ms\n", "power\nexpect-shot menu.png\n"},
        400, 1);
}

TEST(FuzzSmoke, MovieFiles) {
  const std::string power("\x00\x02\x00\x00\x00", 5), enter("\x0c\x08\x00\x00\x00", 5);
  Smoke(FuzzMovieFile, {power + enter, std::string("\xff\xff\xff\xff\x7f", 5), "abc"}, 40, 2);
}

TEST(FuzzSmoke, PackedImages) {
  const std::string image("\x00\x00\x10\x00\x08\x00\x01\x00\xc0\x40\x43\xff\x00\xaa", 14);
  Smoke(FuzzPackedImage, {image, std::string("\x10\x10\x28\x00\x1e\x00\x04\x00\xc0\x40", 10)}, 400,
        3);
}

TEST(FuzzSmoke, MarkupPages) {
  Smoke(FuzzMarkupPage,
        {"\x0b"
         "050\x09"
         "035SINGLE PAIR\nnext line",
         "\x08"
         "10,28,60;\x08yln,120,27,69;\x09l140RESISTANCE:\x0c"
         "c10\x0d"
         "003wrap me",
         "\x09"
         "CTITLE\n\x0c"
         "3big\x09L right"},
        400, 4);
}

}  // namespace
