// The exercise's hidden lines measured: the method that fits the hidden fault finds it within
// 0.1 % of the length on the line as --print-line writes it; and the exercise draws its
// conductors from the instrument's standard cables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cables/standard_cables.h"
#include "host/line_file/line_exercise.h"
#include "host/line_file/line_file.h"
#include "measure/bridge_evaluation.h"
#include "measure/line_readings.h"
#include "ui/catalogue.h"

namespace {

double Kept(const LineDescription& l, MeasCommand command, int16_t mode, int value,
            FarEndAsked asked) {
  return static_cast<float>(ReadLine(l, command, mode, asked).values[value]);
}

TEST(Exercise, TheFittingMethodFindsThePrintedFault) {
  for (uint32_t seed = 0; seed < 300; ++seed) {
    const LineFileResult printed = ReadLineFile(LineFileText(ExerciseLine(seed)), "x.toml");
    ASSERT_TRUE(printed.ok);
    const LineDescription& l = printed.line;
    const LineFault& f = l.faults[0];
    double lxl = 0;
    if (f.kind == FaultKind::Insulation) {
      const auto joined = FarEndAsked::Joined;
      const BridgeResults r = EvaluateMurray(
          Kept(l, MC_B_A_HD, MM_MURRAY, 0, joined), Kept(l, MC_E_AB_LD, MM_MURRAY, 0, joined),
          Kept(l, MC_E_AB_R | MC_INSULATION_VOLTAGE, MM_MURRAY, 0, joined));
      EXPECT_EQ(r.faultyWire, f.first == LineWire::A ? 0 : 1) << seed;
      lxl = r.lxl;
    } else {
      const double ca = Kept(l, MC_E_AB_LA, MM_INTERRUPTION, 0, FarEndAsked::Open);
      const double cb = Kept(l, MC_E_AB_LA, MM_INTERRUPTION, 1, FarEndAsked::Open);
      lxl = std::min(ca, cb) / std::max(ca, cb);
    }
    EXPECT_NEAR(lxl * l.lengthM, f.atM, 0.001 * l.lengthM) << "seed " << seed;
  }
}

TEST(Exercise, ConductorsAreTheStandardCables) {
  // Every standard cable's conductor can be drawn, and nothing else is.
  std::vector<std::pair<bool, double>> standard, drawn;
  for (int i = 0; i < StandardCableTable.count; ++i) {
    const StandardCable& c = StandardCableTable.cables[i];
    standard.push_back({c.material == TX_AL, c.resistance20 / 1000.0});
  }
  for (uint32_t seed = 0; seed < 2000; ++seed) {
    const LineDescription l = ExerciseLine(seed);
    drawn.push_back({l.material == Conductor::Aluminium, l.resistanceOhmPerKm});
  }
  std::sort(standard.begin(), standard.end());
  std::sort(drawn.begin(), drawn.end());
  drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
  EXPECT_EQ(drawn, standard);
}

}  // namespace
