// A virtual line: the cable pair the instrument measures when the user describes one, and the
// one the front ends have connected. A plain description: lengths in metres, per-kilometre
// values at 20 °C, the line's real temperature, the far-end rule, foreign voltages and faults.
// The line files that describe it are read outside the host core; the measurement engine builds
// the line's network from it. Without a connected line the instrument answers its demonstration
// values.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class Conductor : uint8_t { Copper, Aluminium };

// What the far ends of the wires are while a test runs.
enum class FarEnd : uint8_t {
  Joined,   // a and b joined at the far end, always
  Open,     // a and b open at the far end, always
  AsAsked,  // a helper at the far end joins or opens them as each screen's prompt says
};

enum class FaultKind : uint8_t {
  Insulation,  // a leak of `ohm` between two conductors at atM
  Open,        // the wire is broken at atM
  Series,      // a bad joint: `ohm` in series in the wire at atM
};

enum class LineWire : uint8_t { A, B, E };

struct LineFault {
  FaultKind kind = FaultKind::Insulation;
  LineWire first = LineWire::A;   // the wire (open, series) or the first of the pair (insulation)
  LineWire second = LineWire::E;  // insulation: the other conductor of the pair
  double ohm = 0;
  double atM = 0;
};

struct LineVoltages {
  double aDc = 0, bDc = 0;  // against earth, volts
  double aAc = 0, bAc = 0;  // against earth, volts rms, in phase
};

struct LineDescription {
  std::string name;  // the preset's name or the file's, for the status line and messages
  double lengthM = 1000;
  Conductor material = Conductor::Copper;
  double resistanceOhmPerKm = 36.6;  // one wire at 20 °C
  double temperatureC = 20;
  double mutualCapacitanceNfPerKm = 50;
  double groundCapacitanceANfPerKm = 80;
  double groundCapacitanceBNfPerKm = 80;
  double insulationMohmKm = 10000;  // healthy insulation of each of a-b, a-E, b-E
  FarEnd farEnd = FarEnd::AsAsked;
  int wires = 2;
  LineVoltages voltage;
  std::vector<LineFault> faults;
  double noisePercent = 0;  // reading noise, uniform within ± this many percent
  uint32_t noiseSeed = 1;
};

// A fault-location result saved on the connected line: its method and the distance to the
// fault that its result shows (metres; NaN when it shows none).
struct SavedFaultDistance {
  std::string method;
  double metres;
};

// The line the front end connected, the state of its reading noise, and the fault-location
// results saved since it was connected. The host's reset disconnects it; a front end connects
// after the reset of its session.
struct LineRecord {
  std::optional<LineDescription> line;
  uint64_t noiseState = 0;
  std::vector<SavedFaultDistance> saved;
};
extern LineRecord lineRecord;

void ConnectLine(const LineDescription& line);
void DisconnectLine();
// The connected line, or null for the demonstration values.
const LineDescription* ConnectedLine();

void ResetLineState();

// Notes a fault-location result saved on the connected line (nothing without a line).
void NoteSavedFaultDistance(const std::string& method, double metres);
