// What the measuring front end reads on a virtual line: each command connects the instrument to
// some nodes of the line's network (far ends joined or open as the command's screen asks when
// the line leaves it to the helper there), and the network solved gives the reading. Voltages
// come from the line's foreign voltages; a voltage with a risk of electric shock on a pair the
// command connects makes the reading a hazard, a value beyond the command's range an overdriven
// one.
#pragma once
#include <cstdint>

#include "host/line_description.h"
#include "measure/meas_commands.h"

struct LineReading {
  bool answered;  // false: the line has no value for the command (the demonstration tables answer)
  ReadingResult result;
  int count;  // values written, from value 0
  double values[3];
};

// The ranges of the commands on a line.
constexpr double kLineResistanceRangeOhm = 10000;  // loop and wire resistances
constexpr double kLineInsulationFloorOhm = 10000;  // less overdrives the insulation meter
constexpr double kLineCapacitanceRangeF = 10e-6;
// What the instrument shows for an open loop or an unmeasurably high insulation: far beyond
// every range, and not mistaken for "not measured".
constexpr double kLineOverRangeOhm = 1e12;

// Voltage between two conductors of the line (DC and AC rms, AC in phase).
struct PairVoltage {
  double dc, ac;
};
PairVoltage LinePairVoltage(const LineDescription& line, LineWire first, LineWire second);

// The range of the bridges' resistances to earth (a fault with the wire before it).
constexpr double kLineFaultRangeOhm = 1e9;

// What a fault-location screen's prompt last asked of the helper at the far end, when the line
// leaves the far end to the helper. Unasked, each method's own rule holds: the bridges join the
// far ends, Küpfmüller's resistances to earth (B_A_LX, B_A_LD) open them, the interruption
// measurement opens them.
enum class FarEndAsked : uint8_t { Unasked, Open, Joined };

// The reading of a command on the line in the given measurement mode. A hazard stops every
// command. In the fault-location modes the bridge commands read:
// - B_A_HX, B_A_HD: the loop resistance Ra + Rb;
// - B_A_LX, B_A_LD: a to earth with b guarded, b to earth with a guarded (values 0 and 1);
// - E_AB_LX, E_AB_LD: the Murray bridge's ratio at balance, the part of the loop a-b between
//   terminal a and the point at earth's potential (value 0; beyond 1 when no balance is found);
// - 97: the zero run (0, 0, 0); C_AB_LD: the loops through the third wire, a-c, b-c, a-b;
// - E_AB_R: a and b joined against earth, the fault with the wire before it;
// - E_AB_LA (interruption): the capacitances a to earth and b to earth, each with the other
//   wire guarded.
LineReading ReadLine(const LineDescription& line, MeasCommand command, int16_t mode,
                     FarEndAsked asked = FarEndAsked::Unasked);

// The live voltage of a voltage command (2, 3, 4, 52); false for any other command.
bool LineLiveVoltage(const LineDescription& line, MeasCommand command, float* dc, float* ac);
