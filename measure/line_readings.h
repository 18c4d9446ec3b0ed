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

// The reading of a command on the line in the given measurement mode. The fault-location modes
// keep their demonstration values for the bridge commands (answered = false), but a hazard
// stops them as it stops every command.
LineReading ReadLine(const LineDescription& line, MeasCommand command, int16_t mode);

// The live voltage of a voltage command (2, 3, 4, 52); false for any other command.
bool LineLiveVoltage(const LineDescription& line, MeasCommand command, float* dc, float* ac);
