// Runs a fuzz entry in a test: the seeds themselves, then random bytes and seeds with bytes
// flipped, cut or repeated, drawn from the given generator (so a test that also builds its seeds
// from it keeps one sequence).
#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using FuzzEntry = void (*)(const uint8_t*, size_t);

inline void RunFuzzSmoke(FuzzEntry entry, const std::vector<std::string>& seeds, int rounds,
                         std::mt19937_64& random) {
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
