// The settings a recalled result was measured with: written back into the parameters and shown
// as a parameter list in which the settings that matter for the result's mode are read-only rows
// and the others are hidden.
#pragma once
#include <cstdint>

// Writes the settings a recalled result was measured with back into the parameters and chooses,
// by their groups, which of them the result's settings list shows and which it hides.
void RestoreResultSetup();
// The settings of a recalled result as a parameter list: RestoreResultSetup, the list, then the
// table rebuilt so that every group is as before.
void ShowResultSetup();
// A setting the recalled result's list shows, read-only.
void MarkResultSetting(int32_t id);
