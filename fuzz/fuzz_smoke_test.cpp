// Every fuzz entry runs on a few hundred seeded random and mutated inputs in each test run (and
// so under the sanitizers in CI); the libFuzzer targets explore further when built with clang.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"

namespace {

using Entry = void (*)(const uint8_t*, size_t);

// The seeds themselves, then random bytes and seeds with bytes flipped, cut or repeated.
void Smoke(Entry entry, const std::vector<std::string>& seeds, int rounds, uint64_t seed) {
  std::mt19937_64 random(seed);
  for (const std::string& s : seeds) entry(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  for (int i = 0; i < rounds; ++i) {
    std::string input = seeds[random() % seeds.size()];
    switch (random() % 4) {
      case 0:
        input.assign(random() % 300, '\0');
        for (char& c : input) c = static_cast<char>(random());
        break;
      case 1:
        for (int n = 0; n < 8 && !input.empty(); ++n)
          input[random() % input.size()] = static_cast<char>(random());
        break;
      case 2:
        input.resize(input.empty() ? 0 : random() % input.size());
        break;
      default:
        input += input.substr(0, random() % (input.size() + 1));
        break;
    }
    entry(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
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
