// The user-defined cables: stored setups whose SETUP TYPE is "CABLE", picked from the list of
// stored setups.
#pragma once
#include <cstdint>

// True when the parameters loaded last are those of a user-defined cable.
bool IsCableSetup();

// The USER DEFINED CABLES list: 0 after ESC, otherwise PL_ACCEPTED + the setup's number, whose
// six cable parameters are then applied.
int32_t UserCablePick();
