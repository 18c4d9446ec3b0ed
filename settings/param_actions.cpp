/*
 * Maps each action number to a function. Number 1 returns its argument unchanged. Numbers 2 to 4
 * forward to whatever function is installed in cableActionLinks at the time of the call. A link
 * left null makes its action return 0.
 */
#include "settings/param_actions.h"

namespace {

int32_t ReturnArgument(int32_t argument) {
  return argument;
}

// An empty link makes the action return 0.
int32_t RunLink(ParamActionFn link, int32_t argument) {
  return link != nullptr ? link(argument) : 0;
}
int32_t EditAppliedCable(int32_t argument) {
  return RunLink(cableActionLinks.edit, argument);
}
int32_t PickUserCable(int32_t argument) {
  return RunLink(cableActionLinks.userPick, argument);
}
int32_t PickStandardCable(int32_t argument) {
  return RunLink(cableActionLinks.standardPick, argument);
}

}  // namespace

CableActionLinks cableActionLinks;

const ParamActionFn ParamActionTable[kParamActionCount] = {
    nullptr, ReturnArgument, EditAppliedCable, PickUserCable, PickStandardCable,
};
