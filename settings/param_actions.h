// The functions behind the PT_ACTION parameters. The value of an action parameter is its number in
// ParamActionTable.
#pragma once
#include <cstdint>

// Actions of PT_ACTION parameters: called with the record's low field.
using ParamActionFn = int32_t (*)(int32_t argument);

enum : int32_t {
  ACT_NONE = 0,
  ACT_RETURN_ARGUMENT = 1,  // SAVE and APPLY: end the list, accepted
  ACT_EDIT_CABLE = 2,       // EDIT: edit the applied cable
  ACT_USER_CABLES = 3,      // USER: pick a user-defined cable
  ACT_STD_CABLES = 4,       // STD: pick a standard cable
  kParamActionCount = 5,
};

extern const ParamActionFn ParamActionTable[kParamActionCount];

// The cable library's screens behind EDIT, USER and STD, which lie above the settings: installed
// by the firmware's links; an action whose screen is not installed does nothing.
struct CableActionLinks {
  ParamActionFn edit;
  ParamActionFn userPick;
  ParamActionFn standardPick;
};
extern CableActionLinks cableActionLinks;
