// The cable footer of a result screen: the cable length or the cable's name, and the distances
// along the cable to the far end (DTS), to the fault (DTF) and from the fault to the far end (DFS).
#pragma once
#include <cstdint>

// What the footer evaluates.
enum : int32_t {
  FOOTER_LENGTH_ONLY = 0,  // insulation
  FOOTER_RESISTANCE = 1,   // loop resistance and fault location
  FOOTER_MUTUAL_CAPACITANCE = 2,
  FOOTER_CAPACITANCE_2W_GND = 3,
  FOOTER_INTERRUPTION = 4,
};

// show 0 leaves out the distance lines (the value group printed before was out of range).
void PutCableFooter(int32_t kind, int32_t show);

// The distance in metres at which the walk along the sections of the multi-section cable copied
// into MeasResult uses up the wire resistance r (ohm), and the 1-based number of the section it
// ends in. The last section in use takes all the rest, so a resistance beyond the cable's end
// gives a distance beyond its length. NoValue (section 0) without a usable section.
float SectionWalk(float r, int32_t* section);

// The distance to the fault that the footer of the current fault-location result shows (DTF), in
// metres: L × Lx/L (C_aE/C_bE for the interruption) with the length known, else from the cable
// data entered; NoValue where the footer shows none.
float FaultDistanceMetres();
