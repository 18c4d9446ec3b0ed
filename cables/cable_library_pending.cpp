// The cable library is being built; until it lands its screens say so and copying the sections
// into a result copies the stored table word for word.
#include "cables/cable_library.h"
#include "cables/multi_section.h"
#include "measure/meas_result.h"
#include "measure/working_data.h"
#include "ui/catalogue.h"
#include "ui/message_box.h"

CableLibraryState cableLibrary;

int32_t CableLibraryFromResult(int32_t) {
  ShowMessage(TX_CABLE_LIBRARY, TX_UNDER_CONSTRUCTION_PAGE);
  return 0;
}

void CopySectionsIntoResult() {
  for (int i = 0; i < kSectionCount * kSectionWords; ++i)
    MrSetShort(MR_CABLE_DATA + 12 + 2 * i,
               static_cast<int16_t>(workingData.words[WD_SECTIONS + i]));
}

void MultiSectionResultView() {
  ShowMessage(TX_MULTI_SECTION_CABLE, TX_UNDER_CONSTRUCTION_PAGE);
}

void ResetCableLibraryState() {
  cableLibrary = {};
}
