// The user-defined cables: stored setups whose SETUP TYPE is "CABLE", picked from the list of
// stored setups.
#pragma once
#include <cstdint>

// True when the parameters loaded last are those of a user-defined cable.
bool IsCableSetup();

// The list behind USER DEFINED CABLES: the stored setups that hold a user cable, in the stored
// list's pick mode. The stored list belongs to the result memory, which lies above the cable
// library, so the firmware's links install it; without one the pick ends as after ESC.
// It returns 0 after ESC, otherwise kStoredListPicked + the setup's number.
struct UserCableLinks {
  int32_t (*list)();
};
extern UserCableLinks userCableLinks;
constexpr int32_t kUserCablePicked = 0x1000;  // the stored list's kStoredListPicked

// The USER DEFINED CABLES list: 0 after ESC, otherwise PL_ACCEPTED + the setup's number, whose
// six cable parameters are then applied.
int32_t UserCablePick();
