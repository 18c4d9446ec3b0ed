// The cable library: the applied cable, the standard and user-defined cables, and which cable
// the measurements use.
#pragma once
#include <cstdint>

// The state of the cable library while the instrument is on.
struct CableLibraryState {
  // What the measurements use: 0 the applied cable, 1 the multi-section cable.
  int32_t cableSource;
};
extern CableLibraryState cableLibrary;

// The CABLE LIBRARY menu opened from a result of mode measMode: the fault-location variant for
// the bridge methods (112, 113, 120), the picking variant for every other mode.
int32_t CableLibraryFromResult(int32_t measMode);

void ResetCableLibraryState();
