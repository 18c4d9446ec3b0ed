// The line-file fuzz entry on seeded inputs: the presets, then random and mutated ones.
#include "fuzz/line_file_entries.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzz_smoke.h"
#include "host/line_file/line_file.h"

namespace {

TEST(FuzzSmoke, LineFiles) {
  std::vector<std::string> seeds;
  for (const LinePreset& p : LinePresets()) seeds.push_back(p.text);
  seeds.push_back(
      "length_m = 10\n[[fault]]\nkind = \"open\"\nwire = \"a\"\nat_m = 0\n"
      "[[fault]]\nkind = \"insulation\"\nbetween = \"a-b\"\nohm = 0\nat_m = 10\n");
  seeds.push_back(
      "length_m = 1e5\nfar_end = \"joined\"\ninsulation_mohm_km = 1\n"
      "resistance_ohm_per_km = 1000\ntemperature_c = -40\n");
  // Exercises' names, and their hidden lines as files (three wires).
  for (const char* name : {"exercise:7", "exercise:4294967295", "exercise:12x"}) {
    seeds.push_back(name);
    if (const LineFileResult l = LoadLine(name); l.ok) seeds.push_back(LineFileText(l.line));
  }
  std::mt19937_64 random(33);
  // Lines a fuzzer would take long to reach: many faults at random places and of random kinds.
  for (int i = 0; i < 40; ++i) {
    std::string text = "length_m = " + std::to_string(1 + random() % 20000) + "\n";
    text += std::string("far_end = \"") + (random() % 2 ? "joined" : "as_asked") + "\"\n";
    const char* kinds[] = {
        "kind = \"insulation\"\nbetween = \"a-E\"\nohm = ",
        "kind = \"insulation\"\nbetween = \"a-b\"\nohm = ",
        "kind = \"series\"\nwire = \"b\"\nohm = ", "kind = \"open\"\nwire = \"a\"\n#"};
    for (int f = 0; f < 1 + static_cast<int>(random() % 6); ++f) {
      text += std::string("[[fault]]\n") + kinds[random() % 4] + std::to_string(random() % 100000) +
              "\nat_m = 0." + std::to_string(random() % 10) + "\n";
    }
    seeds.push_back(text);
  }
  RunFuzzSmoke(FuzzLineFile, seeds, 400, random);
}

}  // namespace
