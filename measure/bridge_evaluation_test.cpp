// The fault-location methods on virtual lines: the readings each method's runs take from the
// line's network, evaluated as the screens evaluate them, against where the fault really is.
#include "measure/bridge_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "measure/line_readings.h"
#include "measure/meas_result.h"

namespace {

// What the result record keeps of a reading: a float.
double Kept(const LineDescription& l, MeasCommand command, int16_t mode, int value,
            FarEndAsked asked = FarEndAsked::Unasked) {
  return static_cast<float>(ReadLine(l, command, mode, asked).values[value]);
}

constexpr MeasCommand kFault = MC_E_AB_R | MC_INSULATION_VOLTAGE;

BridgeResults Murray(const LineDescription& l) {
  return EvaluateMurray(Kept(l, MC_B_A_HD, MM_MURRAY, 0), Kept(l, MC_E_AB_LD, MM_MURRAY, 0),
                        Kept(l, kFault, MM_MURRAY, 0));
}
BridgeResults ThreePoint(const LineDescription& l) {
  return EvaluateThreePoint(
      Kept(l, MC_B_A_HD, MM_THREE_POINT, 0), Kept(l, MC_E_AB_LD, MM_THREE_POINT, 0),
      Kept(l, MC_C_AB_LD, MM_THREE_POINT, 0), Kept(l, MC_C_AB_LD, MM_THREE_POINT, 1),
      Kept(l, kFault, MM_THREE_POINT, 0));
}
BridgeResults Kuepfmueller(const LineDescription& l) {
  return EvaluateKuepfmueller(Kept(l, MC_B_A_LD, MM_KUEPFMUELLER, 0, FarEndAsked::Open),
                              Kept(l, MC_B_A_LD, MM_KUEPFMUELLER, 1, FarEndAsked::Open),
                              Kept(l, MC_B_A_HD, MM_KUEPFMUELLER, 0, FarEndAsked::Joined),
                              Kept(l, MC_E_AB_LD, MM_KUEPFMUELLER, 0, FarEndAsked::Joined));
}
// The interruption's Lx/L as its screen takes it: open loop Cf / Cs, closed loop 2 Cf / (Cf + Cs),
// Cf the smaller capacitance.
double Interruption(const LineDescription& l, bool closed) {
  const FarEndAsked asked = closed ? FarEndAsked::Joined : FarEndAsked::Open;
  const double ca = Kept(l, MC_E_AB_LA, MM_INTERRUPTION, 0, asked);
  const double cb = Kept(l, MC_E_AB_LA, MM_INTERRUPTION, 1, asked);
  const double f = std::min(ca, cb), s = std::max(ca, cb);
  return closed ? 2 * f / (f + s) : f / s;
}

LineDescription Line(double lengthM, Conductor material, double temperatureC) {
  LineDescription l;
  l.lengthM = lengthM;
  l.material = material;
  l.resistanceOhmPerKm = material == Conductor::Copper ? 36.6 : 58.4;
  l.temperatureC = temperatureC;
  l.insulationMohmKm = 1e6;  // a sound cable: the faults stand out of its insulation
  return l;
}
LineFault Leak(LineWire wire, double ohm, double atM) {
  return {
      .kind = FaultKind::Insulation, .first = wire, .second = LineWire::E, .ohm = ohm, .atM = atM};
}

enum class Method { Murray, MurrayWireB, ThreePoint, Kuepfmueller, OpenLoop, ClosedLoop };

// The line on which a method fits, with its fault at x of the length and of ohm.
LineDescription Fitting(Method m, LineDescription l, double x, double ohm) {
  const double at = x * l.lengthM;
  switch (m) {
    case Method::Murray:
      l.faults = {Leak(LineWire::A, ohm, at)};
      break;
    case Method::MurrayWireB:
      l.faults = {Leak(LineWire::B, ohm, at)};
      break;
    case Method::ThreePoint:
      // Unequal wires: a bad joint in b beyond the fault or before it.
      l.wires = 3;
      l.faults = {
          Leak(LineWire::A, ohm, at),
          {.kind = FaultKind::Series, .first = LineWire::B, .ohm = 7, .atM = l.lengthM / 3}};
      break;
    case Method::Kuepfmueller:
      // Both wires leaky at one place, unequally.
      l.faults = {Leak(LineWire::A, ohm, at), Leak(LineWire::B, 1.5 * ohm + 1000, at)};
      break;
    case Method::OpenLoop:
    case Method::ClosedLoop:
      l.faults = {{.kind = FaultKind::Open, .first = LineWire::B, .atM = at}};
      break;
  }
  return l;
}

double FoundLxL(Method m, const LineDescription& l, int16_t* wire) {
  BridgeResults r{};
  switch (m) {
    case Method::Murray:
    case Method::MurrayWireB:
      r = Murray(l);
      break;
    case Method::ThreePoint:
      r = ThreePoint(l);
      break;
    case Method::Kuepfmueller:
      r = Kuepfmueller(l);
      break;
    case Method::OpenLoop:
    case Method::ClosedLoop:
      *wire = 1;
      return Interruption(l, m == Method::ClosedLoop);
  }
  *wire = r.faultyWire;
  return r.lxl;
}

// Every method that fits its line finds the fault within 0.1 % of the length, wherever it sits,
// whatever its resistance, on copper and aluminium, cold and warm.
TEST(BridgeEvaluation, FittingMethodFindsTheFaultWithinAThousandthOfTheLength) {
  const Method kMethods[] = {Method::Murray,       Method::MurrayWireB, Method::ThreePoint,
                             Method::Kuepfmueller, Method::OpenLoop,    Method::ClosedLoop};
  const double kPlaces[] = {0.01, 0.07, 0.25, 0.5, 0.742, 0.93, 0.99};
  const double kOhms[] = {0, 1, 1e3, 1e5, 1e6, 1e7};
  const double kLengths[] = {200, 1500, 5000};
  const double kTemperatures[] = {-10, 12, 40};
  int cases = 0;
  for (Method m : kMethods) {
    for (Conductor c : {Conductor::Copper, Conductor::Aluminium}) {
      for (double length : kLengths) {
        for (double t : kTemperatures) {
          for (double x : kPlaces) {
            for (double ohm : kOhms) {
              const LineDescription l = Fitting(m, Line(length, c, t), x, ohm);
              int16_t wire = -1;
              const double lxl = FoundLxL(m, l, &wire);
              const int16_t faulty =
                  m == Method::Murray || m == Method::ThreePoint || m == Method::Kuepfmueller ? 0
                                                                                              : 1;
              ASSERT_NEAR(lxl, x, 0.001) << static_cast<int>(m) << " L " << length << " T " << t
                                         << " x " << x << " ohm " << ohm;
              if (m != Method::Kuepfmueller) {
                ASSERT_EQ(wire, faulty) << static_cast<int>(m) << " x " << x;
              }
              ++cases;
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(cases, 6 * 2 * 3 * 3 * 7 * 6);
}

// Where the bridge's sensitivity falls: the healthy insulation competes with the fault for the
// earth's potential. With the fault's conductance Gf at p = x / 2 of the loop from terminal a and
// the healthy leaks to earth Gh spread evenly over the loop (at 1/2 on average), earth sits at
// (Gf·(1 − p) + Gh / 2) / (Gf + Gh), so Lx/L = 2 (1 − V_E) = x + Gh / (Gf + Gh) × (1 − x). On
// 1500 m of 10000 MΩ·km, Gh = 3 × 10⁻¹⁰ S (a-E and b-E): a 10 MΩ fault at 10 % reads 0.27 % of L
// too far, a 1 MΩ one 0.027 %.
TEST(BridgeEvaluation, HighFaultResistanceDrawsMurrayTowardsTheMiddle) {
  struct Case {
    double ohm, x;
  };
  const Case kCases[] = {{1e7, 0.1}, {1e6, 0.1}, {1e7, 0.9}, {3e7, 0.3}};
  for (const Case& c : kCases) {
    LineDescription l = Line(1500, Conductor::Copper, 20);
    l.insulationMohmKm = 10000;
    l.faults = {Leak(LineWire::A, c.ohm, c.x * 1500)};
    const double gh = 2 / (10000e6 / 1.5), gf = 1 / c.ohm;
    const double expected = c.x + gh / (gf + gh) * (1 - c.x);
    EXPECT_NEAR(Murray(l).lxl, expected, 2e-5) << c.ohm << " " << c.x;
  }
}

// Where a method does not fit, each reads what its bridge reads on that network.
TEST(BridgeEvaluation, MurrayOnUnequalWiresIsOffByTheJoint) {
  // 1000 m Cu at 20 °C: 36.6 Ω per wire; b has a 10 Ω joint at 700 m, a leaks 100 kΩ to earth at
  // 400 m. The loop is Rl = 36.6 + 36.6 + 10 = 83.2 Ω; earth sits at 14.64 Ω from terminal a
  // (the insulation, 10⁶ MΩ·km, leaves it there to 10⁻⁶). Murray takes Rl / 2 = 41.6 Ω for wire
  // a: Lx/L = 14.64 / 41.6 = 0.35192, 48 m short; three-point measures Ra = 36.6 Ω through c
  // and finds 0.4.
  LineDescription l = Line(1000, Conductor::Copper, 20);
  l.wires = 3;
  l.faults = {Leak(LineWire::A, 100000, 400),
              {.kind = FaultKind::Series, .first = LineWire::B, .ohm = 10, .atM = 700}};
  const BridgeResults murray = Murray(l);
  EXPECT_NEAR(murray.rl, 83.2, 1e-3);
  EXPECT_NEAR(murray.rx, 14.64, 1e-3);
  EXPECT_NEAR(murray.lxl, 0.35192, 1e-4);
  const BridgeResults three = ThreePoint(l);
  EXPECT_NEAR(three.ra, 36.6, 1e-3);
  EXPECT_NEAR(three.rb, 46.6, 1e-3);
  EXPECT_NEAR(three.lxl, 0.4, 1e-4);
  EXPECT_EQ(three.faultyWire, 0);
}

TEST(BridgeEvaluation, ThreePointWithoutAThirdWireFindsNoRa) {
  // Two wires only: the loops through c are open, over range; Ra and Rb cannot be formed.
  LineDescription l = Line(1000, Conductor::Copper, 20);
  l.faults = {Leak(LineWire::A, 100000, 400)};
  EXPECT_EQ(ReadLine(l, MC_C_AB_LD, MM_THREE_POINT).result, RR_OVERDRIVEN);
  const BridgeResults r = ThreePoint(l);
  EXPECT_TRUE(IsNoValue(r.lxl));
  EXPECT_TRUE(IsNoValue(r.ra));
}

TEST(BridgeEvaluation, MurrayOnTwoLeakyWiresAveragesTheirPlaces) {
  // 2000 m Cu at 20 °C, Rl = 146.4 Ω, a and b each leak 100 kΩ at 1200 m: the earth point is
  // fed equally from a at 1 − 0.3 and from b at 0.3 of the loop's potential, so it sits at 1/2:
  // Murray's ratio is 0.5 and it reads Lx/L = 1 on wire a, the fault "at the strap".
  LineDescription l = Line(2000, Conductor::Copper, 20);
  l.faults = {Leak(LineWire::A, 100000, 1200), Leak(LineWire::B, 100000, 1200)};
  const BridgeResults r = Murray(l);
  EXPECT_NEAR(r.lxl, 1.0, 1e-4);
  EXPECT_EQ(r.faultyWire, 0);
}

TEST(BridgeEvaluation, KuepfmuellerOnLeaksAtTwoPlaces) {
  // 1000 m, 36.6 Ω/km: a leaks 100 kΩ at 200 m, b 200 kΩ at 800 m. Far ends open: M1 = 7.32 +
  // 100000, M2 = 29.28 + 200000 Ω. Joined (Rl = 73.2 Ω): earth point at a-side p = 0.1 (V = 0.9)
  // and b-side 0.4 (V = 0.4 from b, potential 0.4): V_E = (0.9 / 1e5 + 0.4 / 2e5) / (1/1e5 +
  // 1/2e5) = 0.7333, k = 0.26667. p = (k (M1 + M2) − M1) / (M2 − M1 + (2k − 1) Rl)
  // = (80009.83 − 100007.32) / (99821.96 − 34.16 ...) = −0.2003: Lx/L = −0.40, shown as ERROR.
  LineDescription l = Line(1000, Conductor::Copper, 20);
  l.faults = {Leak(LineWire::A, 100000, 200), Leak(LineWire::B, 200000, 800)};
  const BridgeResults r = Kuepfmueller(l);
  EXPECT_NEAR(r.lxl, -0.4007, 2e-3);
}

TEST(BridgeEvaluation, InterruptionOnUnequalGroundCapacitances) {
  // b broken at 1000 m of 2000 m, but wire a has 100 nF/km to earth and b 80: open loop reads
  // C_bE / C_aE = 80 / 200 = 0.4 of the length, closed loop 2 × 80 / (80 + 200 + 80) = 0.444.
  LineDescription l = Line(2000, Conductor::Copper, 20);
  l.groundCapacitanceANfPerKm = 100;
  l.groundCapacitanceBNfPerKm = 80;
  l.faults = {{.kind = FaultKind::Open, .first = LineWire::B, .atM = 1000}};
  EXPECT_NEAR(Interruption(l, false), 0.4, 1e-6);
  EXPECT_NEAR(Interruption(l, true), 2 * 80.0 / (80 + 200 + 80), 1e-6);
}

// The values a method writes in the cases.
TEST(BridgeEvaluation, MustShowCases) {
  // Murray, 1500 m Cu 36.6 Ω/km at 12 °C, a-E 50 kΩ at 742 m (and the same on b).
  LineDescription l = Line(1500, Conductor::Copper, 12);
  l.insulationMohmKm = 10000;
  l.faults = {Leak(LineWire::A, 50000, 742)};
  BridgeResults r = Murray(l);
  EXPECT_NEAR(r.lxl * 1500, 742, 1.5);
  EXPECT_EQ(r.faultyWire, 0);
  EXPECT_NEAR(r.faE, 50000, 50);
  l.faults = {Leak(LineWire::B, 50000, 742)};
  r = Murray(l);
  EXPECT_NEAR(r.lxl * 1500, 742, 1.5);
  EXPECT_EQ(r.faultyWire, 1);
  EXPECT_NEAR(r.fbE, 50000, 50);
  EXPECT_TRUE(IsNoValue(r.faE));

  // Küpfmüller, a-E 100 kΩ and b-E 150 kΩ at 1200 m of 2000 m.
  l = Line(2000, Conductor::Copper, 20);
  l.insulationMohmKm = 10000;
  l.faults = {Leak(LineWire::A, 100000, 1200), Leak(LineWire::B, 150000, 1200)};
  r = Kuepfmueller(l);
  EXPECT_NEAR(r.lxl * 2000, 1200, 2);
  EXPECT_NEAR(r.faE, 100000, 100);
  EXPECT_NEAR(r.fbE, 150000, 150);

  // Interruption, b open at 1300 m of 2000 m.
  l.faults = {{.kind = FaultKind::Open, .first = LineWire::B, .atM = 1300}};
  EXPECT_NEAR(Interruption(l, false) * 2000, 1300, 2);
  EXPECT_NEAR(Interruption(l, true) * 2000, 1300, 2);
}

}  // namespace
