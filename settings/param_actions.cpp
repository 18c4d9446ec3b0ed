#include "settings/param_actions.h"

#include "ui/catalogue.h"
#include "ui/message_box.h"

namespace {

int32_t ReturnArgument(int32_t argument) {
  return argument;
}

// The cable library screens behind EDIT, USER and STD are not in the instrument yet: until they
// are, each key says so, titled with its own name, and changes nothing.
int32_t EditAppliedCable(int32_t) {
  ShowMessage(TX_EDIT, TX_UNDER_CONSTRUCTION_PAGE);
  return 0;
}
int32_t PickUserCable(int32_t) {
  ShowMessage(TX_USER, TX_UNDER_CONSTRUCTION_PAGE);
  return 0;
}
int32_t PickStandardCable(int32_t) {
  ShowMessage(TX_STD, TX_UNDER_CONSTRUCTION_PAGE);
  return 0;
}

}  // namespace

const ParamActionFn ParamActionTable[kParamActionCount] = {
    nullptr, ReturnArgument, EditAppliedCable, PickUserCable, PickStandardCable,
};
