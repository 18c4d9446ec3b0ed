// The virtual line as a small electrical network: nodes at the near ends, at every fault point
// and at the far ends of wires a and b, and earth; wire resistance between neighbouring points,
// the healthy insulation of each stretch lumped half at each of its ends, the faults, and the
// far-end junction. Capacitances are kept per stretch of wire. Standard library only.
#pragma once
#include <vector>

#include "host/line_description.h"

struct LineNetwork {
  static constexpr int kEarth = 0;
  // A two-terminal element. A join (0 Ω) has infinite conductance. Conductors are the metal of
  // a wire (its stretches, bad joints, the far-end junction); insulation and leaks are not.
  struct Resistor {
    int from, to;
    double siemens;
    bool conductor;
  };
  // The capacitance of a stretch between its wire (by the node at the stretch's near end) and
  // the other wire or earth.
  struct Capacitor {
    int from, to;
    double farads;
  };
  int nodeCount = 1;
  std::vector<Resistor> resistors;
  std::vector<Capacitor> capacitors;
  int nearA = -1, nearB = -1;  // the instrument's terminals a and b
  int farA = -1, farB = -1;    // the ends of the wires at the far end
  // A line of three wires: the healthy third wire c, from the instrument to the far end, where
  // the junction joins it to a and b.
  int nearC = -1, farC = -1;
};

// The resistance of one wire of the line per metre at its temperature.
double WireOhmPerMetre(const LineDescription& line);

// farJoined: a and b joined at the far end (by rule or because the screen asked for it).
LineNetwork BuildLineNetwork(const LineDescription& line, bool farJoined);

// The resistance the instrument reads between the high and the low terminals when the guard
// terminals are held at the low terminals' potential: 1 V on high, the current into low counted
// (not the guard's). 0 when high and low are joined; infinity when no current reaches low (an
// open path) or a guard is joined to high.
double TerminalResistance(const LineNetwork& net, const std::vector<int>& high,
                          const std::vector<int>& low, const std::vector<int>& guard);

// The potential of the probe node, on the scale of 1 V on the high terminals and 0 V on the low
// ones (the guard held at 0 V), the probe drawing no current: what a bridge's detector between the
// probe and a point of that scale balances against. NaN when no current path reaches the probe.
double ProbePotential(const LineNetwork& net, const std::vector<int>& high,
                      const std::vector<int>& low, const std::vector<int>& guard, int probe);

// The capacitance between the metal joined to the high terminals and the metal joined to the low
// terminals (everything else guarded): only what is connected through conductors counts, so an
// interrupted wire contributes up to its break.
double TerminalCapacitance(const LineNetwork& net, const std::vector<int>& high,
                           const std::vector<int>& low);
