// Showing and changing one parameter in place: its name, its value with the unit, the editors
// behind the ENTER and arrow keys, and the pop-up list of a choice.
#pragma once
#include <cstdint>

#include "host/key_queue.h"
#include "settings/param_table.h"
#include "ui/editors.h"

// Top-left corners of the texts. Out-of-table positions draw nothing.
void ParamDrawName(int position, int32_t x, int32_t y);
void ParamDrawValue(int position, int32_t x, int32_t y);

// Left, Right or ENTER on the value drawn at (x, y): ED_CHANGED and ED_SCREEN bits. While a
// one-row text is typed, F4 runs onF4 (see EditF4Fn).
int32_t ParamEdit(int position, int32_t x, int32_t y, KeyCode key, EditF4Fn onF4 = nullptr);
// The pop-up list of a PT_CHOICE parameter opened at (x, y).
int32_t ParamChoose(int position, int32_t x, int32_t y);
