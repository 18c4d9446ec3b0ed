/*
 * Turns a measuring command into a reading on the virtual line. ReadLine finds the command's
 * circuit by its low bits and refuses it when any pair that circuit connects carries a shock
 * voltage. It then sends bridge commands in a fault-location mode to MeasureBridge, voltage
 * commands to the line's foreign voltages, and everything else to Measure. Each measurer builds
 * the network once, with the far ends joined or open, and solves it for a terminal resistance, a
 * probe potential or a capacitance. Resistances, FaultResistances and Capacitances mark any value
 * past the command's range overdriven, and the resistance helpers cap what is shown at
 * kLineOverRangeOhm.
 */
#include "measure/line_readings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "measure/line_network.h"

namespace {

// The AC-DC screen's level of a risk of electric shock.
constexpr double kShockDcVolts = 500;
// Both levels are compared strictly in Shock, so exactly 500 V DC or 350 V AC is still no hazard.
constexpr double kShockAcVolts = 350;

// The low bits of a command that name its wires and circuit.
constexpr MeasCommand kCircuitBits = 0xff;

// Chooses which solution of the network a command reads and, in FarJoined, whether its screen
// wants the far ends joined.
enum class Quantity : uint8_t {
  None,         // SABE and commands the line does not answer
  Voltage,      // value 0 DC, value 1 AC of the pair
  Loop,         // value 0: Ra + Rb, far ends joined
  WireZero,     // the resistance difference's zero run: 0, 0, 0
  Wires,        // value 1 Rb, value 2 Ra, each to the joined far end
  Capacitance,  // value 0 the capacitance between the terminals (value 1: the second pair)
  Insulation,   // value 0 the guarded insulation between the terminals
};

// Which conductors a command connects to the instrument: its risk is the voltage between them.
enum Wires : uint8_t { kAB = 1, kAE = 2, kBE = 4, kAll = kAB | kAE | kBE };

// The wires bitmask decides which pairs Hazard checks; 0 means none are checked.
struct CommandCircuit {
  MeasCommand circuit;
  Quantity quantity;
  uint8_t wires;
  bool bridge;  // a bridge command: the fault-location modes keep their own values
};
constexpr CommandCircuit kCircuits[] = {
    {MC_VAB, Quantity::Voltage, kAB, false},
    {MC_VAE, Quantity::Voltage, kAE, false},
    {MC_VBE, Quantity::Voltage, kBE, false},
    {MC_VABF, Quantity::Voltage, kAB, false},
    {MC_SABE, Quantity::None, 0, false},
    {MC_B_A_HX, Quantity::Loop, kAB, true},
    {MC_B_A_HD, Quantity::Loop, kAB, true},
    {MC_DMM_LOOP, Quantity::Loop, kAB, false},
    {MC_B_A_LX, Quantity::Loop, kAB, true},
    {MC_B_A_LD, Quantity::Loop, kAB, true},
    {MC_E_AB_LX, Quantity::WireZero, kAll, true},
    {MC_E_AB_LD, Quantity::Wires, kAll, true},
    {MC_B_A_LA, Quantity::Capacitance, kAB, false},
    {MC_E_AB_LA, Quantity::Capacitance, kAll, true},
    {MC_E_A_LA, Quantity::Capacitance, kAll, false},
    {MC_E_B_LA, Quantity::Capacitance, kAll, false},
    {MC_EB_A_LA, Quantity::Capacitance, kAll, false},
    {MC_EA_B_LA, Quantity::Capacitance, kAll, false},
    {MC_B_A_R, Quantity::Insulation, kAB, false},
    {MC_EB_A_R, Quantity::Insulation, kAll, false},
    {MC_EA_B_R, Quantity::Insulation, kAll, false},
    {MC_E_AB_R, Quantity::Insulation, kAll, true},
    {MC_THREE_POINT, Quantity::None, kAll, true},
    {MC_C_AB_LD, Quantity::None, kAll, true},
};

// Range and voltage flags above kCircuitBits are ignored, so MC_E_AB_R | MC_INSULATION_VOLTAGE
// finds MC_E_AB_R's entry; nullptr when no entry matches.
const CommandCircuit* CircuitOf(MeasCommand command) {
  for (const CommandCircuit& c : kCircuits) {
    if (c.circuit == (command & kCircuitBits)) return &c;
  }
  return nullptr;
}

// Only in these modes does ReadLine hand a bridge entry to MeasureBridge; in any other mode the
// same command goes through Measure.
bool FaultLocationMode(int16_t mode) {
  return mode == MM_MURRAY || mode == MM_KUEPFMUELLER || mode == MM_THREE_POINT ||
         mode == MM_INTERRUPTION;
}

bool Shock(const PairVoltage& v) {
  return std::fabs(v.dc) > kShockDcVolts || v.ac > kShockAcVolts;
}

// kAll checks all three pairs; a pair is a hazard only on a voltage difference, so a and b both at
// 400 V AC still pass a kAB command.
bool Hazard(const LineDescription& line, uint8_t wires) {
  struct Pair {
    uint8_t bit;
    LineWire first, second;
  };
  static constexpr Pair kPairs[] = {{kAB, LineWire::A, LineWire::B},
                                    {kAE, LineWire::A, LineWire::E},
                                    {kBE, LineWire::B, LineWire::E}};
  for (const Pair& p : kPairs) {
    if ((wires & p.bit) && Shock(LinePairVoltage(line, p.first, p.second))) return true;
  }
  return false;
}

// The far ends while the command's screen runs it: resistance runs ask for them joined,
// capacitance and insulation runs for them open.
bool FarJoined(const LineDescription& line, Quantity q) {
  // The line's fixed rule wins; any other far-end setting falls back to the quantity, joining for
  // resistance runs and opening for the rest.
  if (line.farEnd == FarEnd::Joined) return true;
  if (line.farEnd == FarEnd::Open) return false;
  return q == Quantity::Loop || q == Quantity::Wires || q == Quantity::WireZero;
}

// count is the number of values given, written from value 0.
LineReading Answer(ReadingResult result, std::initializer_list<double> values) {
  LineReading r{true, result, static_cast<int>(values.size()), {}};
  std::copy(values.begin(), values.end(), r.values);
  return r;
}

LineReading Resistances(std::initializer_list<double> ohms) {
  std::vector<double> shown;
  ReadingResult result = RR_VALID;
  for (double r : ohms) {
    // The negated test also catches NaN, and an open path's infinity fails it too; any one value
    // past the range overdrives the whole reading, while each value is still shown capped.
    if (!(r <= kLineResistanceRangeOhm)) result = RR_OVERDRIVEN;
    shown.push_back(std::min(r, kLineOverRangeOhm));
  }
  LineReading reading{true, result, static_cast<int>(shown.size()), {}};
  std::copy(shown.begin(), shown.end(), reading.values);
  return reading;
}

// Capacitances are neither capped nor clipped; only the result flag changes.
LineReading Capacitances(std::initializer_list<double> farads) {
  ReadingResult result = RR_VALID;
  for (double c : farads) {
    if (c > kLineCapacitanceRangeF) result = RR_OVERDRIVEN;
  }
  return Answer(result, farads);
}

LineReading Measure(const LineDescription& line, const CommandCircuit& c) {
  const LineNetwork net = BuildLineNetwork(line, FarJoined(line, c.quantity));
  const int a = net.nearA, b = net.nearB, e = LineNetwork::kEarth;
  switch (c.quantity) {
    case Quantity::Loop:
      return Resistances({TerminalResistance(net, {a}, {b}, {})});
    case Quantity::WireZero:
      return Answer(RR_VALID, {0, 0, 0});
    case Quantity::Wires: {
      // Each wire is read from its near end to its own far end with the far ends joined, so the
      // current may also go round through a leak and the other wire; value 0 stays 0.
      const LineReading r = Resistances({TerminalResistance(net, {b}, {net.farB}, {}),
                                         TerminalResistance(net, {a}, {net.farA}, {})});
      return Answer(r.result, {0, r.values[0], r.values[1]});
    }
    case Quantity::Capacitance:
      switch (c.circuit) {
        case MC_B_A_LA:
          return Capacitances({TerminalCapacitance(net, {a}, {b})});
        case MC_E_AB_LA:
          return Capacitances(
              {TerminalCapacitance(net, {a}, {e}), TerminalCapacitance(net, {b}, {e})});
        case MC_E_A_LA:
          return Capacitances({TerminalCapacitance(net, {a}, {e})});
        case MC_E_B_LA:
          return Capacitances({TerminalCapacitance(net, {b}, {e})});
        case MC_EB_A_LA:
          return Capacitances({TerminalCapacitance(net, {a}, {b, e})});
        default:
          return Capacitances({TerminalCapacitance(net, {b}, {a, e})});
      }
    case Quantity::Insulation: {
      // The third conductor is the guard. MC_B_A_R and any other insulation entry read a to b with
      // earth guarded.
      double ohm = 0;
      if (c.circuit == MC_EB_A_R)
        ohm = TerminalResistance(net, {a}, {e}, {b});
      else if (c.circuit == MC_EA_B_R)
        ohm = TerminalResistance(net, {b}, {e}, {a});
      else
        ohm = TerminalResistance(net, {a}, {b}, {e});
      // Here a low value overdrives, the reverse of the resistance runs; an infinite insulation is
      // shown as kLineOverRangeOhm.
      return Answer(ohm < kLineInsulationFloorOhm ? RR_OVERDRIVEN : RR_VALID,
                    {std::min(ohm, kLineOverRangeOhm)});
    }
    default:
      return {};
  }
}

// The far ends during a fault-location command: the line's rule, else what the screen asked,
// else the method's own.
bool BridgeFarJoined(const LineDescription& line, MeasCommand circuit, int16_t mode,
                     FarEndAsked asked) {
  // Order of precedence: the line's rule, then the screen's last prompt, then the method; only the
  // interruption and Küpfmüller's B_A_LX/LD open the far ends.
  if (line.farEnd != FarEnd::AsAsked) return line.farEnd == FarEnd::Joined;
  if (asked != FarEndAsked::Unasked) return asked == FarEndAsked::Joined;
  if (mode == MM_INTERRUPTION) return false;
  return !(mode == MM_KUEPFMUELLER && (circuit == MC_B_A_LX || circuit == MC_B_A_LD));
}

// Same as Resistances but against the wider fault range, so a 1 MΩ leak path reads valid here.
LineReading FaultResistances(std::initializer_list<double> ohms) {
  std::vector<double> shown;
  ReadingResult result = RR_VALID;
  for (double r : ohms) {
    if (!(r <= kLineFaultRangeOhm)) result = RR_OVERDRIVEN;
    shown.push_back(std::min(r, kLineOverRangeOhm));
  }
  LineReading reading{true, result, static_cast<int>(shown.size()), {}};
  std::copy(shown.begin(), shown.end(), reading.values);
  return reading;
}

LineReading MeasureBridge(const LineDescription& line, MeasCommand circuit, int16_t mode,
                          FarEndAsked asked) {
  const LineNetwork net = BuildLineNetwork(line, BridgeFarJoined(line, circuit, mode, asked));
  const int a = net.nearA, b = net.nearB, c = net.nearC, e = LineNetwork::kEarth;
  switch (circuit) {
    case MC_B_A_HX:
    case MC_B_A_HD:
      return Resistances({TerminalResistance(net, {a}, {b}, {})});
    case MC_B_A_LX:
    case MC_B_A_LD:
      // Guarding the other wire keeps a leak between a and b out of each wire's reading to earth.
      return FaultResistances(
          {TerminalResistance(net, {a}, {e}, {b}), TerminalResistance(net, {b}, {e}, {a})});
    case MC_E_AB_LX:
    case MC_E_AB_LD: {
      // The ratio arms across a (1 V) and b (0 V), the detector between their tap and earth:
      // balanced when the tap sits at earth's potential.
      const double earth = ProbePotential(net, {a}, {b}, {}, e);
      // Without a balance the ratio is shown far beyond 1, matching the header's promise.
      if (std::isnan(earth)) return Answer(RR_OVERDRIVEN, {kLineOverRangeOhm, 0, 0});
      // Earth's potential p on the scale a = 1 V, b = 0 V puts the balance point at 1 − p of the
      // loop from a; for example, p = 0.75 gives 0.25.
      return Answer(RR_VALID, {1 - earth, 0, 0});
    }
    case MC_THREE_POINT:
      return Answer(RR_VALID, {0, 0, 0});
    case MC_C_AB_LD: {
      // nearC is −1 when the line has no third wire; the two loops through c then show over range,
      // which also overdrives the reading, and a-b shows 0.
      if (c < 0) return Resistances({kLineOverRangeOhm, kLineOverRangeOhm, 0});
      return Resistances({TerminalResistance(net, {a}, {c}, {}),
                          TerminalResistance(net, {b}, {c}, {}),
                          TerminalResistance(net, {a}, {b}, {})});
    }
    case MC_E_AB_R:
      // This reading is never flagged overdriven, only capped.
      return Answer(RR_VALID,
                    {std::min(TerminalResistance(net, {a, b}, {e}, {}), kLineOverRangeOhm)});
    case MC_E_AB_LA:
      return Capacitances({TerminalCapacitance(net, {a}, {e}), TerminalCapacitance(net, {b}, {e})});
    default:
      return {};
  }
}

}  // namespace

// Earth contributes 0 V. DC keeps its sign, while AC, taken as in phase, is the magnitude of the
// difference; for example, a at 15 V and b at 5 V give 10 V.
PairVoltage LinePairVoltage(const LineDescription& line, LineWire first, LineWire second) {
  const auto dc = [&](LineWire w) {
    return w == LineWire::A ? line.voltage.aDc : w == LineWire::B ? line.voltage.bDc : 0.0;
  };
  const auto ac = [&](LineWire w) {
    return w == LineWire::A ? line.voltage.aAc : w == LineWire::B ? line.voltage.bAc : 0.0;
  };
  return {dc(first) - dc(second), std::fabs(ac(first) - ac(second))};
}

// The command must match exactly, with no bits masked off; on false the outputs are left
// untouched.
bool LineLiveVoltage(const LineDescription& line, MeasCommand command, float* dc, float* ac) {
  struct Pair {
    MeasCommand command;
    LineWire first, second;
  };
  static constexpr Pair kPairs[] = {{MC_VAB, LineWire::A, LineWire::B},
                                    {MC_VABF, LineWire::A, LineWire::B},
                                    {MC_VAE, LineWire::A, LineWire::E},
                                    {MC_VBE, LineWire::B, LineWire::E}};
  for (const Pair& p : kPairs) {
    if (p.command != command) continue;
    const PairVoltage v = LinePairVoltage(line, p.first, p.second);
    if (dc != nullptr) *dc = static_cast<float>(v.dc);
    if (ac != nullptr) *ac = static_cast<float>(v.ac);
    return true;
  }
  return false;
}

LineReading ReadLine(const LineDescription& line, MeasCommand command, int16_t mode,
                     FarEndAsked asked) {
  const CommandCircuit* c = CircuitOf(command);
  // Unknown commands and SABE stay unanswered, so the demonstration tables answer them.
  if (c == nullptr || (c->quantity == Quantity::None && c->wires == 0)) return {};
  // The hazard check comes first, so it stops bridge and voltage commands as well.
  if (Hazard(line, c->wires)) return {true, RR_HAZARD, 0, {}};
  if (c->bridge && FaultLocationMode(mode)) return MeasureBridge(line, c->circuit, mode, asked);
  if (c->quantity == Quantity::Voltage) {
    float dc = 0, ac = 0;
    // The flags are masked off here because LineLiveVoltage compares whole commands.
    LineLiveVoltage(line, command & kCircuitBits, &dc, &ac);
    return Answer(RR_VALID, {dc, ac});
  }
  return Measure(line, *c);
}
