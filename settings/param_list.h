// The screen on which parameters are looked at and changed: a title, an optional background page,
// up to 17 rows of name and value, and soft keys that run actions. A ParamList (ParamIds ending
// with 0) together with each parameter's type, group and soft-key flag decides what shows.
#pragma once
#include <cstdint>

#include "settings/param_table.h"

// The OR of every edit and action result while open (ED_SCREEN cleared at each full redraw);
// SAVE and APPLY end it with PL_ACCEPTED. 0 when left by the power key.
int32_t ParamListScreen(int16_t title, const int32_t* list, int16_t background);

// GENERAL SETTINGS of the main menu.
extern const int32_t GeneralSettingsList[];
int32_t GeneralSettingsScreen();
