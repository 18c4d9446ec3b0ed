#include "host/line_file/line_exercise.h"

#include <cmath>

namespace {

constexpr char kPrefix[] = "exercise:";

// The conductors of the standard cables: material and resistance of one wire per km at 20 °C.
// The instrument's cable library carries the same table (a test keeps the two alike).
struct ExerciseConductor {
  Conductor material;
  double ohmPerKm;
};
constexpr ExerciseConductor kConductors[] = {
    {Conductor::Copper, 1.840},    {Conductor::Copper, 1.160},    {Conductor::Copper, 0.727},
    {Conductor::Copper, 0.529},    {Conductor::Copper, 0.387},    {Conductor::Copper, 0.270},
    {Conductor::Copper, 0.195},    {Conductor::Copper, 0.153},    {Conductor::Aluminium, 1.910},
    {Conductor::Aluminium, 1.200}, {Conductor::Aluminium, 0.868}, {Conductor::Aluminium, 0.641},
    {Conductor::Aluminium, 0.443}, {Conductor::Aluminium, 0.320},
};

// splitmix64: the same numbers from the same seed everywhere.
struct Draw {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // A whole number from lo to hi, both included.
  int64_t Between(int64_t lo, int64_t hi) {
    return lo + static_cast<int64_t>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
};

}  // namespace

LineDescription ExerciseLine(uint32_t seed) {
  Draw draw{seed};
  LineDescription line;
  line.name = ExerciseName(seed);
  line.lengthM = static_cast<double>(draw.Between(200, 5000));
  const ExerciseConductor& c = kConductors[draw.Between(0, std::size(kConductors) - 1)];
  line.material = c.material;
  line.resistanceOhmPerKm = c.ohmPerKm;
  line.temperatureC = static_cast<double>(draw.Between(-10, 40));
  line.mutualCapacitanceNfPerKm = 50;
  line.groundCapacitanceANfPerKm = line.groundCapacitanceBNfPerKm = 80;
  // A sound cable's insulation, so that every fault of the range stands out of it.
  line.insulationMohmKm = 100000;
  line.farEnd = FarEnd::AsAsked;
  line.wires = 3;
  const LineWire wire = draw.Between(0, 1) == 0 ? LineWire::A : LineWire::B;
  const bool leak = draw.Between(0, 2) != 0;  // two leaks for every break
  // At 2 % to 98 % of the length, to the metre.
  const double at =
      static_cast<double>(draw.Between(static_cast<int64_t>(std::ceil(line.lengthM * 0.02)),
                                       static_cast<int64_t>(std::floor(line.lengthM * 0.98))));
  // 100 Ω to 1 MΩ, evenly in the logarithm, three significant figures.
  const int64_t decade = draw.Between(2, 5), mantissa = draw.Between(100, 999);
  const double ohm =
      static_cast<double>(mantissa) * std::pow(10.0, static_cast<double>(decade - 2));
  if (leak)
    line.faults = {{.kind = FaultKind::Insulation,
                    .first = wire,
                    .second = LineWire::E,
                    .ohm = ohm,
                    .atM = at}};
  else
    line.faults = {{.kind = FaultKind::Open, .first = wire, .atM = at}};
  return line;
}

std::optional<uint32_t> ExerciseSeed(const std::string& name) {
  const std::string prefix = kPrefix;
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string digits = name.substr(prefix.size());
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  uint64_t seed = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return std::nullopt;
    seed = seed * 10 + static_cast<uint64_t>(ch - '0');
  }
  if (seed > 0xffffffffull) return std::nullopt;
  return static_cast<uint32_t>(seed);
}

std::string ExerciseName(uint32_t seed) {
  return kPrefix + std::to_string(seed);
}
