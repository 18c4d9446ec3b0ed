// The stored-items list is being built; until it lands the list says so.
#include "results/stored_list.h"
#include "ui/catalogue.h"
#include "ui/message_box.h"

int32_t StoredList(int32_t, int32_t, StoredListFilter, const StoredListColumn*, int32_t title) {
  ShowMessage(static_cast<int16_t>(title != 0 ? title : TX_STORED_RESULTS),
              TX_UNDER_CONSTRUCTION_PAGE);
  return 0;
}
