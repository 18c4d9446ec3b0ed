// The three CABLE LIBRARY menus: from the main menu, from a fault-location result (which adds the
// measured cable) and for picking the cable of a section of the multi-section cable.
#pragma once
#include <cstdint>

#include "menus/menu_engine.h"

extern const MenuTable CableLibraryMenu;
extern const MenuTable CableLibraryMeasuredMenu;
extern const MenuTable CableLibraryPickMenu;

// The actions of the parameters EDIT, USER and STD. A pick reports a change (ED_CHANGED) and
// leaves the parameter list open to show the cable taken; the pickers' own answers would end the
// list, the user pick's with its setup number among the result bits.
int32_t CableEditAction(int32_t argument);
int32_t UserCableAction(int32_t argument);
int32_t StandardCableAction(int32_t argument);
