// The applied cable: the CABLE DATA screen that shows it with only the temperature to change, and
// its editor, which saves an edited cable as a user-defined cable.
#pragma once
#include <cstdint>

// The six cable parameters a user-defined cable gives when picked (ending with 0).
extern const int32_t CableParams[];

// The locked CABLE DATA list (F1 EDIT, F4 APPLY): PL_ACCEPTED after APPLY, ED_CHANGED after a
// change; 0 when left by ESC without a change or by the power key.
int32_t AppliedCableScreen();
// EDIT: the cable data editable; SAVE stores the cable as a user-defined cable, ESC undoes the
// edit. Returns 0, so the CABLE DATA screen stays open.
int32_t CableEdit();
