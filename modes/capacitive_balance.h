// The capacitive balance of a pair: the capacitances of a and b to earth and how far they differ.
#pragma once

// The balance of the a-E and b-E capacitances (farads): their difference, the ratio of the
// smaller to the larger and the unbalance in percent (below 0.1 % counted as 0). All three are
// NoValue unless both capacitances hold a value of at least 10 pF.
struct CapacitiveBalance {
  float dC;
  float ratio;
  float bal;
};
CapacitiveBalance ComputeCapacitiveBalance(float cAE, float cBE);
// The same from C_AE and C_BE of the result record into its dC, Cratio and BAL.
void EvaluateCapacitiveBalance();
