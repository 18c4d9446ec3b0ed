#include "cables/user_cables.h"

#include "cables/applied_cable.h"
#include "settings/param_table.h"
#include "settings/setups.h"
#include "ui/catalogue.h"

UserCableLinks userCableLinks;

bool IsCableSetup() {
  return ParamGet(PAR_SETUP_TYPE) == TX_CABLE;
}

int32_t UserCablePick() {
  // The list is opened from the locked CABLE DATA screen and from the menus; either way the lock
  // is as it was when the list closes.
  const bool wasLocked = paramState.cableDataLocked;
  paramState.cableDataLocked = false;
  UpdateWireResistance();
  const int32_t result = userCableLinks.list ? userCableLinks.list() : 0;
  if (result >= kUserCablePicked) SetupLoad(result - kUserCablePicked, CableParams);
  paramState.cableDataLocked = wasLocked;
  UpdateWireResistance();
  return result;
}
