#include "settings/param_actions.h"

#include "ui/message_box.h"

namespace {

int32_t ReturnArgument(int32_t argument) {
  return argument;
}

// The cable library screens behind EDIT, USER and STD are not in the instrument yet: until they
// are, each key says so, titled with its own name, and changes nothing.
constexpr int16_t kUnderConstructionPage = 1196;
int32_t EditAppliedCable(int32_t) {
  ShowMessage(185, kUnderConstructionPage);
  return 0;
}
int32_t PickUserCable(int32_t) {
  ShowMessage(186, kUnderConstructionPage);
  return 0;
}
int32_t PickStandardCable(int32_t) {
  ShowMessage(187, kUnderConstructionPage);
  return 0;
}

}  // namespace

const ParamActionFn ParamActionTable[kParamActionCount] = {
    nullptr, ReturnArgument, EditAppliedCable, PickUserCable, PickStandardCable,
};
