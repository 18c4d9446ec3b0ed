#include "cables/user_cables.h"

#include "cables/applied_cable.h"
#include "results/stored_list.h"
#include "settings/param_table.h"
#include "settings/setups.h"
#include "ui/catalogue.h"

namespace {

const StoredListColumn kCableColumns[] = {
    {PAR_SETUP_NAME, 1}, {PAR_CABLE_TYPE, 140}, {PAR_WIRE_CROSS_SECTION, 240}, {0, 0}};

}  // namespace

bool IsCableSetup() {
  return ParamGet(PAR_SETUP_TYPE) == TX_CABLE;
}

int32_t UserCablePick() {
  // The list is opened from the locked CABLE DATA screen and from the menus; either way the lock
  // is as it was when the list closes.
  const bool wasLocked = cableDataLocked;
  cableDataLocked = false;
  UpdateWireResistance();
  const int32_t result = StoredList(SL_SETUPS, SL_PICK, IsCableSetup, kCableColumns, 0);
  if (result >= kStoredListPicked) SetupLoad(result - kStoredListPicked, CableParams);
  cableDataLocked = wasLocked;
  UpdateWireResistance();
  return result;
}
