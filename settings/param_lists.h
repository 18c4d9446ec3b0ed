// Parameter lists that screens of several layers show and the settings tests exercise as they
// are: each ends with 0.
#pragma once
#include <cstdint>

// The cable data of the applied cable: EDIT and APPLY as soft keys.
extern const int32_t AppliedCableList[];
// The same rows being edited, with SAVE.
extern const int32_t CableEditList[];
// The settings a recalled result shows, in their order; the rows above the blank row are the
// measurement's, the ones below it the operator's.
extern const int32_t ResultSetupList[];
