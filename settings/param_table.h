// The parameter table: every setting of the instrument, and every named value stored with a setup
// or a result, as one record with its value and everything needed to check, show and edit it.
// A parameter is named by its ParamId, the TextId of its name.
#pragma once
#include <cstdint>

#include "settings/param_actions.h"
#include "settings/param_ids.h"

using ParamId = int32_t;

struct ParamRecord {
  int32_t id;        // 0 ends a table
  int32_t helpText;  // page shown by "?" in a parameter list; 0 = none
  int32_t value;
  int32_t low;   // lower limit, choice list number, action argument or digit count
  int32_t high;  // upper limit or text buffer size
  int32_t unit;  // unit TextId, or the text box geometry (characters | lines << 8)
  uint16_t flags;
};

// Type codes, bits 0-4 of flags.
enum : int32_t {
  PT_TEXT = 2,
  PT_SWITCH = 3,
  PT_CHOICE = 4,
  PT_ACTION = 5,
  PT_BLANK = 6,
  PT_DATETIME = 7,
  PT_SHORT = 13,
  PT_LONG = 17,
};

// Groups, bits 5-6 of flags: how a parameter shows in a parameter list.
enum : int32_t { GRP_HIDDEN = 0, GRP_BLANK = 1, GRP_READONLY = 2, GRP_EDIT = 3 };

constexpr uint16_t PF_TYPE_MASK = 0x001F;
constexpr int PF_GROUP_SHIFT = 5;
constexpr uint16_t PF_GROUP_MASK = 0x0060;
constexpr int PF_FORMAT_SHIFT = 7;  // decimals; the clock flag of PT_DATETIME; PF_SOFTKEY
constexpr uint16_t PF_FORMAT_MASK = 0x0F80;
constexpr uint16_t PF_SOFTKEY = 0x0200;  // an action or blank on the soft-key bar
constexpr uint16_t PF_NOTSET = 0x1000;   // the no-value marker is a legal value

// Result bits of editing and of parameter lists.
constexpr int32_t ED_CHANGED = 0x100;  // the value changed
constexpr int32_t ED_SCREEN = 0x200;   // an editor used the screen: the caller redraws it
constexpr int32_t PL_ACCEPTED = 0x1000;

constexpr int kParamCount = 41;

// The constant initial table and the live table built from it, both ended by a record with id 0.
extern const ParamRecord ParamInitTable[kParamCount + 1];
extern ParamRecord ParamTable[kParamCount + 1];

// The text values of the table, each in its buffer of this area (param_table.cpp).
constexpr int kParamTextAreaSize = 96 + 129;

struct ParamStateRecord {
  char textArea[kParamTextAreaSize];
  // Set by the cable library: the user types WIRE RESISTANCE (Rl/2) directly, so it is not
  // derived; and the applied cable is locked, so its data is read-only.
  bool resistanceManual;
  bool cableDataLocked;
  bool wireResistanceRunning;  // UpdateWireResistance is not entered again through ParamSet
  // Quick reference renewed by ParamRefsRefresh: the value of TIME, written when a result is
  // saved. Null until the table is first built.
  int32_t* timeSavedRef;
};
extern ParamStateRecord paramState;

int ParamFind(ParamId id);  // position, or -1
int32_t ParamGet(ParamId id);
void ParamSet(ParamId id, int32_t value);
void ParamSetGroup(ParamId id, int32_t group);
int32_t ParamType(ParamId id);
void ParamValidate(int position);
// For every listed id (the list ends with 0) of that type and group (-1 = any) sets one field -
// 1 group, 2 value, 3 low, 4 high, 5 format - and checks the record.
void ParamUpdateList(const int32_t* list, int32_t type, int32_t group, int32_t selector,
                     int32_t newValue);
void UpdateWireResistance();
void ParamRefsRefresh();

// Field access by position.
int32_t ParamTypeAt(int position);
int32_t ParamGroupAt(int position);
int32_t ParamFormatAt(int position);
// The text buffer of a PT_TEXT parameter and its usable size in bytes (terminator included);
// null and 0 for other parameters.
char* ParamTextAt(int position);
int32_t ParamTextSize(int position);
char* ParamText(ParamId id);
// The choice list of a PT_CHOICE record (TextIds ending with 0); an empty list for a list number
// that does not exist.
const int16_t* ParamChoices(int position);
ParamActionFn ParamActionAt(int position);
// Runs the action of a PT_ACTION parameter with its argument; 0 for anything else.
int32_t ParamRunAction(int position);
// Whether the value has its legal form (what ParamValidate brings about).
bool ParamInRange(int position);

void ResetParamState();
