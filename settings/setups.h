// Stored setups: named copies of the parameters that describe a test and its cable, in fixed-size
// slots of the store. Slot maxSetups is the current-settings slot, which carries the user's
// settings over a power cycle and leaves no parameter out.
#pragma once
#include <cstdint>

#include "settings/param_table.h"

// The parameters a stored setup leaves out (ending with 0).
extern const int32_t SetupExclusionList[];

// Words one parameter takes in a slot: 1 for a switch, choice or 16-bit number, high / 2 for a
// text, 2 for a date-time or 32-bit number, none for others.
int32_t ParamStoredWords(const ParamRecord& record);

// Sizes from the initial table: every parameter (144), a stored setup (31), and how many setups
// fit the budget beside the current settings (44).
extern const int32_t settingsWords;
extern const int32_t setupWords;
extern const int32_t maxSetups;

uint32_t SetupSlotStart(int32_t slot);
int32_t SetupCount();  // word 1023, taken as 0 when it is out of range
void SetSetupCount(int32_t count);

// Reads slot i (0 ... maxSetups); with a list (ending with 0) only the listed parameters. Then
// rebuilds the table with the values kept, which checks them all.
void SetupLoad(int32_t i, const int32_t* list);
void SetupWrite(int32_t i);

// The parameters of a stored setup's slot, in slot order, with the words each takes.
struct SetupField {
  int32_t paramId;
  int32_t words;
};
// Fills at most capacity fields; returns how many the slot has.
int32_t SetupFields(SetupField* fields, int32_t capacity);
// The SAVE SETUP screen.
int32_t SetupSave();
// 1 when deleted; later setups move down one slot.
int32_t SetupDelete(int32_t i, bool ask);
// 1 when erased. Without asking (the first start) the parked settings are dropped as well.
int32_t SetupsErase(bool ask);

// 0x55AA while the user's settings rest in the current-settings slot and the table holds
// something else (a stored setup or result being looked at).
constexpr int32_t kParked = 0x55AA;
struct SetupsStateRecord {
  int32_t settingsParked;
};
extern SetupsStateRecord setupsState;

// The current-settings slot: parked while the table shows something else, written back by
// SettingsSave unless parked.
void SettingsPark();
void SettingsUnpark();
void SettingsSave();
// 1 when the stored setup count was out of range and had to be reset.
int SetupsOpen();

void ResetSetupsState();
