// The readings on virtual lines against their closed forms: each case is a line, and every
// command's reading must lie within 0.1 % of what the textbook formula gives for it.
#include "measure/line_readings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "measure/line_network.h"

namespace {

constexpr double kTolerance = 0.001;

double Alpha(Conductor c) {
  return c == Conductor::Aluminium ? 0.00403 : 0.00393;
}
// One wire's resistance per metre at the line's temperature.
double R(const LineDescription& l) {
  return l.resistanceOhmPerKm / 1000 * (1 + Alpha(l.material) * (l.temperatureC - 20));
}
double Parallel(double x, double y) {
  return x * y / (x + y);
}
double Healthy(const LineDescription& l) {
  return l.insulationMohmKm * 1e6 / (l.lengthM / 1000);
}

LineDescription Line(double lengthM, Conductor material, double ohmPerKm, double temperatureC) {
  LineDescription l;
  l.lengthM = lengthM;
  l.material = material;
  l.resistanceOhmPerKm = ohmPerKm;
  l.temperatureC = temperatureC;
  l.mutualCapacitanceNfPerKm = 52;
  l.groundCapacitanceANfPerKm = 81;
  l.groundCapacitanceBNfPerKm = 79;
  l.insulationMohmKm = 5000;
  return l;
}

LineFault Leak(LineWire first, LineWire second, double ohm, double atM) {
  return {.kind = FaultKind::Insulation, .first = first, .second = second, .ohm = ohm, .atM = atM};
}
LineFault Joint(LineWire wire, double ohm, double atM) {
  return {.kind = FaultKind::Series, .first = wire, .ohm = ohm, .atM = atM};
}
LineFault Break(LineWire wire, double atM) {
  return {.kind = FaultKind::Open, .first = wire, .atM = atM};
}

// What each command must read on a line (NAN: over range, the reading overdriven).
struct Expected {
  double loop, ra, rb;
  double insAB, insAE, insBE;
  double cAB, cAE, cBE;
};

struct Case {
  std::string name;
  LineDescription line;
  Expected expected;
};

// The closed forms, with the fault's own wire resistance where it lies in the path.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  const auto add = [&](const std::string& name, LineDescription l, auto&& fill) {
    const double r = R(l), L = l.lengthM, km = L / 1000;
    Expected e{2 * r * L,
               r * L,
               r * L,
               Healthy(l),
               Healthy(l),
               Healthy(l),
               l.mutualCapacitanceNfPerKm * km * 1e-9,
               l.groundCapacitanceANfPerKm * km * 1e-9,
               l.groundCapacitanceBNfPerKm * km * 1e-9};
    fill(l, e, r);
    cases.push_back({name, l, e});
  };
  const auto none = [](LineDescription&, Expected&, double) {};
  add("healthy 1500 m Cu 12 °C", Line(1500, Conductor::Copper, 36.6, 12), none);
  add("healthy 200 m Al -10 °C", Line(200, Conductor::Aluminium, 57.4, -10), none);
  add("healthy 8 km Cu 40 °C", Line(8000, Conductor::Copper, 22.0, 40), none);
  add("a-E 50 kΩ at 742 m", Line(1500, Conductor::Copper, 36.6, 12),
      [](LineDescription& l, Expected& e, double r) {
        l.faults = {Leak(LineWire::A, LineWire::E, 50000, 742)};
        e.insAE = Parallel(Healthy(l), 50000 + r * 742);
      });
  add("b-E 20 kΩ at 10 m, Al 35 °C", Line(3000, Conductor::Aluminium, 57.4, 35),
      [](LineDescription& l, Expected& e, double r) {
        l.faults = {Leak(LineWire::B, LineWire::E, 20000, 10)};
        e.insBE = Parallel(Healthy(l), 20000 + r * 10);
      });
  add("b-E 2 kΩ at 10 m: below the insulation meter's range",
      Line(3000, Conductor::Aluminium, 57.4, 35), [](LineDescription& l, Expected& e, double) {
        l.faults = {Leak(LineWire::B, LineWire::E, 2000, 10)};
        e.insBE = NAN;
      });
  add("a-b 1 kΩ at 400 m of 1000 m", Line(1000, Conductor::Copper, 36.6, 20),
      [](LineDescription& l, Expected& e, double r) {
        l.faults = {Leak(LineWire::A, LineWire::B, 1000, 400)};
        e.loop = 2 * r * 400 + Parallel(1000, 2 * r * 600);
        e.insAB = NAN;  // 1 kΩ: below the insulation meter's range
        // The wires to the joined far end: each wire's own way, or round through the leak and
        // the other wire.
        e.ra = Parallel(r * 600, r * 600 + 1000) + r * 400;
        e.rb = e.ra;
      });
  add("a-b 200 kΩ at 900 m of 1000 m", Line(1000, Conductor::Copper, 36.6, 20),
      [](LineDescription& l, Expected& e, double r) {
        l.faults = {Leak(LineWire::A, LineWire::B, 200000, 900)};
        e.insAB = Parallel(Healthy(l), 200000 + 2 * r * 900);
      });
  add("both wires leaky at 1200 m", Line(2000, Conductor::Copper, 36.6, 15),
      [](LineDescription& l, Expected& e, double r) {
        l.faults = {Leak(LineWire::A, LineWire::E, 100000, 1200),
                    Leak(LineWire::B, LineWire::E, 150000, 1200)};
        e.insAE = Parallel(Healthy(l), 100000 + r * 1200);
        e.insBE = Parallel(Healthy(l), 150000 + r * 1200);
      });
  add("bad joint 10 Ω in b at 700 m", Line(1000, Conductor::Copper, 36.6, 20),
      [](LineDescription& l, Expected& e, double r) {
        l.faults = {Joint(LineWire::B, 10, 700)};
        e.loop = 2 * r * 1000 + 10;
        e.rb = r * 1000 + 10;
      });
  add("b broken at 1300 m of 2000 m", Line(2000, Conductor::Copper, 36.6, 20),
      [](LineDescription& l, Expected& e, double) {
        l.faults = {Break(LineWire::B, 1300)};
        e.loop = NAN;
        e.rb = NAN;
        e.ra = NAN;  // one wire beyond the range overdrives the run that reads both
        e.cAB = l.mutualCapacitanceNfPerKm * 1.3e-9;
        e.cBE = l.groundCapacitanceBNfPerKm * 1.3e-9;
        // Only the near 1.3 km of b is there for the instrument; its far part floats and still
        // carries a leak from a to earth through the two insulations in series.
        const double perKm = l.insulationMohmKm * 1e6;
        e.insBE = perKm / 1.3;
        e.insAB = perKm / 1.3;
        e.insAE = Parallel(Healthy(l), 2 * perKm / 0.7);
      });
  add("a broken at 50 m, two faults", Line(2000, Conductor::Aluminium, 57.4, 0),
      [](LineDescription& l, Expected& e, double r) {
        l.faults = {Break(LineWire::A, 50), Leak(LineWire::B, LineWire::E, 300000, 1500)};
        e.loop = NAN;
        e.ra = NAN;
        e.rb = NAN;
        e.cAB = l.mutualCapacitanceNfPerKm * 0.05e-9;
        e.cAE = l.groundCapacitanceANfPerKm * 0.05e-9;
        const double perKm = l.insulationMohmKm * 1e6;
        e.insAE = perKm / 0.05;
        e.insAB = perKm / 0.05;
        e.insBE = Parallel(Parallel(Healthy(l), 300000 + r * 1500), 2 * perKm / 1.95);
      });
  return cases;
}

void ExpectReading(const LineReading& r, int index, double expected, const std::string& what) {
  ASSERT_TRUE(r.answered) << what;
  if (std::isnan(expected)) {
    EXPECT_EQ(r.result, RR_OVERDRIVEN) << what;
    return;
  }
  EXPECT_EQ(r.result, RR_VALID) << what;
  EXPECT_NEAR(r.values[index], expected, std::fabs(expected) * kTolerance)
      << what << ": " << r.values[index] << " against " << expected;
}

TEST(LineReadings, EveryCommandMatchesItsClosedForm) {
  for (const Case& c : Cases()) {
    const LineDescription& l = c.line;
    const Expected& e = c.expected;
    const auto read = [&](MeasCommand command, int16_t mode) { return ReadLine(l, command, mode); };
    ExpectReading(read(MC_B_A_HD, MM_LOOP), 0, e.loop, c.name + " loop");
    ExpectReading(read(MC_B_A_HX, MM_RDIFF), 0, e.loop, c.name + " loop (HX)");
    ExpectReading(read(MC_DMM_LOOP, MM_DMM), 0, e.loop, c.name + " DMM loop");
    ExpectReading(read(MC_E_AB_LD, MM_RDIFF), 1, e.rb, c.name + " Rb");
    ExpectReading(read(MC_E_AB_LD, MM_RDIFF), 2, e.ra, c.name + " Ra");
    const MeasCommand on = MC_INSULATION_VOLTAGE | MC_HIGH_RANGE;
    ExpectReading(read(MC_E_AB_R | on, MM_INSULATION), 0, e.insAB, c.name + " insulation a-b");
    ExpectReading(read(MC_EB_A_R | on, MM_INSULATION), 0, e.insAE, c.name + " insulation a-E");
    ExpectReading(read(MC_EA_B_R | on, MM_INSULATION), 0, e.insBE, c.name + " insulation b-E");
    ExpectReading(read(MC_B_A_LA, MM_C2W), 0, e.cAB, c.name + " Cab");
    ExpectReading(read(MC_E_A_LA, MM_C2W_GND), 0, e.cAE, c.name + " CaE");
    ExpectReading(read(MC_E_B_LA, MM_C2W_GND), 0, e.cBE, c.name + " CbE");
    ExpectReading(read(MC_EB_A_LA, MM_C2W_GND), 0, e.cAE + e.cAB, c.name + " Ca(b+E)");
    ExpectReading(read(MC_EA_B_LA, MM_C2W_GND), 0, e.cBE + e.cAB, c.name + " Cb(a+E)");
    ExpectReading(read(MC_E_AB_LA, MM_CBALANCE), 0, e.cAE, c.name + " balance CaE");
    ExpectReading(read(MC_E_AB_LA, MM_CBALANCE), 1, e.cBE, c.name + " balance CbE");
  }
}

TEST(LineReadings, TheLoopOfTheExampleLine) {
  LineDescription l = Line(1500, Conductor::Copper, 36.6, 12);
  // 2 × 36.6 × 1.5 × (1 + 0.00393 × (12 − 20))
  EXPECT_NEAR(ReadLine(l, MC_B_A_HD, MM_LOOP).values[0], 106.348, 0.001);
}

TEST(LineReadings, FarEndRuleOverridesWhatTheScreenAsks) {
  LineDescription l = Line(1000, Conductor::Copper, 36.6, 20);
  l.farEnd = FarEnd::Open;
  EXPECT_EQ(ReadLine(l, MC_B_A_HD, MM_LOOP).result, RR_OVERDRIVEN);
  l.farEnd = FarEnd::Joined;
  // Joined wires read as a short to the insulation meter.
  EXPECT_EQ(ReadLine(l, MC_E_AB_R | MC_INSULATION_VOLTAGE, MM_INSULATION).result, RR_OVERDRIVEN);
  EXPECT_NEAR(ReadLine(l, MC_B_A_HD, MM_LOOP).values[0], 73.2, 0.0001);
}

TEST(LineReadings, VoltagesOfEachPair) {
  LineDescription l = Line(1000, Conductor::Copper, 36.6, 20);
  l.voltage = {.aDc = 12, .bDc = -48, .aAc = 15, .bAc = 5};
  const struct {
    MeasCommand command;
    double dc, ac;
  } kPairs[] = {{MC_VAB, 60, 10}, {MC_VABF, 60, 10}, {MC_VAE, 12, 15}, {MC_VBE, -48, 5}};
  for (const auto& p : kPairs) {
    const LineReading r = ReadLine(l, p.command, MM_ACDC);
    EXPECT_EQ(r.result, RR_VALID);
    EXPECT_EQ(r.values[0], p.dc) << p.command;
    EXPECT_EQ(r.values[1], p.ac) << p.command;
    float dc = 0, ac = 0;
    ASSERT_TRUE(LineLiveVoltage(l, p.command, &dc, &ac));
    EXPECT_EQ(dc, p.dc);
    EXPECT_EQ(ac, p.ac);
  }
}

// A risk of electric shock on a pair the command connects stops the command; a pair it does not
// connect does not.
TEST(LineReadings, HazardOnThePairsACommandConnects) {
  const struct {
    LineVoltages v;
    MeasCommand command;
    int16_t mode;
    ReadingResult result;
  } kCases[] = {
      {{.aAc = 400}, MC_B_A_HX, MM_LOOP, RR_HAZARD},
      {{.aAc = 400, .bAc = 400}, MC_B_A_HX, MM_LOOP, RR_VALID},  // no voltage between a and b
      {{.aAc = 400, .bAc = 400}, MC_VAE, MM_RDIFF, RR_HAZARD},
      {{.aAc = 350}, MC_VAB, MM_RDIFF, RR_VALID},
      {{.aDc = 501}, MC_EB_A_R, MM_INSULATION, RR_HAZARD},
      {{.bDc = -501}, MC_E_AB_LX, MM_MURRAY, RR_HAZARD},
      {{.aDc = 300, .aAc = 150}, MC_B_A_HD, MM_LOOP, RR_VALID},
      {{.aAc = 80}, MC_VAB, MM_RDIFF, RR_VALID},
  };
  for (const auto& c : kCases) {
    LineDescription l = Line(1000, Conductor::Copper, 36.6, 20);
    l.voltage = c.v;
    EXPECT_EQ(ReadLine(l, c.command, c.mode).result, c.result) << c.command;
  }
}

// In the fault-location modes the bridge commands read the line, far ends as the method asks.
TEST(LineReadings, BridgeCommandsReadTheLineInFaultLocation) {
  LineDescription l = Line(1000, Conductor::Copper, 36.6, 20);
  l.faults = {Break(LineWire::B, 250)};
  // The loop is open at b's break: the bridges' loop over range, whatever the method.
  EXPECT_EQ(ReadLine(l, MC_B_A_HD, MM_MURRAY).result, RR_OVERDRIVEN);
  // The interruption opens the far ends unless asked to join them.
  EXPECT_NEAR(ReadLine(l, MC_E_AB_LA, MM_INTERRUPTION).values[1], 79e-9 / 4, 1e-12);
  EXPECT_NEAR(ReadLine(l, MC_E_AB_LA, MM_INTERRUPTION, FarEndAsked::Joined).values[0],
              81e-9 + 79e-9 * 3 / 4, 1e-12);
  // A line whose far end is always open stays open, whatever the screen asks.
  l.farEnd = FarEnd::Open;
  EXPECT_NEAR(ReadLine(l, MC_E_AB_LA, MM_INTERRUPTION, FarEndAsked::Joined).values[0], 81e-9,
              1e-12);
  EXPECT_FALSE(ReadLine(l, MC_SABE, MM_LOOP).answered);
}

// Networks that leave parts floating or joined solve without failing.
TEST(LineNetwork, ShortsAndFloatingPartsSolve) {
  LineDescription l = Line(1000, Conductor::Copper, 36.6, 20);
  l.faults = {Leak(LineWire::A, LineWire::B, 0, 0), Break(LineWire::A, 0), Break(LineWire::B, 0),
              Leak(LineWire::A, LineWire::E, 0, 500)};
  const LineNetwork net = BuildLineNetwork(l, true);
  EXPECT_EQ(TerminalResistance(net, {net.nearA}, {net.nearB}, {}), 0);
  EXPECT_TRUE(std::isinf(TerminalResistance(net, {net.nearA}, {LineNetwork::kEarth}, {net.nearB})));
  EXPECT_EQ(TerminalCapacitance(net, {net.nearA}, {LineNetwork::kEarth}), 0);
}

}  // namespace
