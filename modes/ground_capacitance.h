// Capacitance 2 wire & GND: the methods a result's variant names, which its screen (screens/)
// switches between.
#pragma once
#include <cstdint>

enum : int16_t {
  kGroundWithShortCircuit = 1,  // EN 50289: a-E and b-E with the other wire shorted to earth
  kGroundTwoPole = 2,           // each pair of poles alone
  kGroundPhysical = 3,          // a stored result's physical capacitances
};
