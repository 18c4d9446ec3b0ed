// The fault-location methods' evaluation of their bridges' readings into what the result shows:
// the relative distance Lx/L of the fault on the faulty wire, the loop and wire resistances, the
// resistance Rx of the faulty wire up to the fault, and the fault resistances. Each takes the
// readings as the runs left them (ohms, the bridge's ratio) and leaves Lx/L and Rx without a
// value (NoValue) where the readings give none: no balance, a wire beyond range, a singular
// equation.
#pragma once
#include <cstdint>

struct BridgeResults {
  float lxl, rl, rx, ra, rb, faE, fbE;
  int16_t faultyWire;  // 0 wire a, 1 wire b
};

// Murray: the loop resistance, the bridge's ratio (the part of the loop from terminal a to the
// fault) and the resistance of the fault to earth, on a loop of two equal wires.
BridgeResults EvaluateMurray(double loop, double ratio, double fault);

// Three-point: as Murray, and the loops a-c and b-c through the healthy third wire, which give
// each wire's own resistance.
BridgeResults EvaluateThreePoint(double loop, double ratio, double loopAC, double loopBC,
                                 double fault);

// Küpfmüller: the resistances a to earth and b to earth with the far ends open (each with the
// other wire guarded), then the loop resistance and the bridge's ratio with them joined; both
// wires leaky at one place, equal wires. Its Rl is the loop of the wires alone, the faults' path
// between them taken out.
BridgeResults EvaluateKuepfmueller(double aToEarth, double bToEarth, double loop, double ratio);
