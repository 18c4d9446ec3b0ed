// The list of stored results or stored setups. Each item is drawn by loading it into the
// parameter table and drawing the parameters that form the columns, so the user's own settings
// rest in the current-settings slot while the list is open.
#include "results/stored_list.h"

#include <cstdio>

#include "cables/user_cables.h"
#include "host/key_queue.h"
#include "results/result_memory.h"
#include "results/show_result.h"
#include "settings/param_edit.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/setups.h"
#include "ui/catalogue.h"
#include "ui/clock.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/message_box.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

constexpr int32_t kRows = 17;
constexpr int32_t kFirstRowY = 35;
constexpr int32_t kRowHeight = 11;

// Column headings that are too long for their column, by their short names.
struct ShortName {
  int32_t id, shortText;
};
constexpr ShortName ShortNameTable[] = {
    {PAR_MEASURING_MODE, TX_MEAS_MODE},
    {PAR_WIRE_CROSS_SECTION, TX_CROSS_SECT},
};

int32_t HeadingOf(int32_t id) {
  for (const ShortName& s : ShortNameTable)
    if (s.id == id) return s.shortText;
  return id;
}

struct ListState {
  int32_t items;
  StoredListFilter filter;
  int32_t first;  // the first item shown
  int32_t row;    // the selected row, -1 for none
  int32_t rows;   // rows drawn
  int32_t rowItem[kRows];
  int32_t next;  // the first matching item after the last row, -1 for none
};

int32_t ItemCount(const ListState& s) {
  return s.items == SL_RESULTS ? resultMemory.directory.count : SetupCount();
}

// Loads item i into the parameter table; an empty name shows as "no_name" in the current
// language (the stored name stays empty).
bool LoadItem(const ListState& s, int32_t i) {
  if (s.items == SL_RESULTS) {
    if (ResultLoadParams(i) == 0) return false;
  } else {
    SetupLoad(i, nullptr);
  }
  const int32_t nameId = s.items == SL_RESULTS ? PAR_RESULT_NAME : PAR_SETUP_NAME;
  const int position = ParamFind(nameId);
  char* name = ParamTextAt(position);
  if (name != nullptr && name[0] == '\0')
    std::snprintf(name, static_cast<size_t>(ParamTextSize(position)), "%s",
                  CurrentText(TX_NO_NAME));
  return true;
}

bool Matches(const ListState& s, int32_t i) {
  if (!LoadItem(s, i)) return false;
  return s.filter == nullptr || s.filter();
}

// The first matching item from i on, or -1.
int32_t MatchFrom(const ListState& s, int32_t i) {
  const int32_t n = ItemCount(s);
  for (; i < n; ++i)
    if (Matches(s, i)) return i;
  return -1;
}

// The last matching item before i, or -1.
int32_t MatchBefore(const ListState& s, int32_t i) {
  for (--i; i >= 0; --i)
    if (Matches(s, i)) return i;
  return -1;
}

void DrawColumns(const StoredListColumn* columns, int32_t y) {
  for (const StoredListColumn* c = columns; c->paramId != 0; ++c) {
    const int position = ParamFind(c->paramId);
    if (position < 0) continue;
    if (ParamTypeAt(position) == PT_CHOICE) {
      const int32_t value = ParamTable[position].value;
      SetCursor(c->x, y);
      if (value != 0) PutText(value);
    } else if (ParamTypeAt(position) == PT_DATETIME) {
      // The whole form would run off the screen and under the scroll marks: the short one.
      char time[32];
      FormatShortDateTime(static_cast<uint32_t>(ParamTable[position].value), time, sizeof time);
      SetCursor(c->x, y);
      PutString(time);
    } else {
      ParamDrawValue(position, c->x, y);
    }
  }
}

void DrawList(ListState& s, const StoredListColumn* columns, int32_t title) {
  ClearScreen();
  SetNormalColours();
  SelectFont(kDefaultFont);
  if (title != 0) {
    SetCursor(1, 9);
    PutText(title);
  }
  for (const StoredListColumn* c = columns; c->paramId != 0; ++c) {
    SetCursor(c->x, 20);
    PutText(HeadingOf(c->paramId));
  }
  const int32_t n = ItemCount(s);
  s.rows = 0;
  int32_t i = s.first;
  for (; i < n && s.rows < kRows; ++i) {
    if (!Matches(s, i)) continue;
    DrawColumns(columns, kFirstRowY + kRowHeight * s.rows);
    s.rowItem[s.rows++] = i;
  }
  s.next = MatchFrom(s, i);
  if (s.row >= s.rows) s.row = s.rows - 1;
  if (s.row < 0 && s.rows > 0) s.row = 0;
  if (s.row >= 0) InvertBox(0, kFirstRowY + kRowHeight * s.row, 320, kRowHeight);
  if (s.first > 0) {
    SetCursor(312, 35);
    DrawChar(24);
  }
  if (s.next >= 0) {
    SetCursor(312, 211);
    DrawChar(25);
  }
  if (s.row >= 0) {
    SetSoftKeyText(1, TX_EMPTY);
    SetSoftKeyText(2, TX_DELETE);
  } else {
    ClearSoftKeys();
  }
}

// Back by one matching item; nothing when none is above.
void ScrollBack(ListState& s) {
  const int32_t previous = MatchBefore(s, s.first);
  if (previous >= 0) s.first = previous;
}

bool DeleteItem(const ListState& s, int32_t i, bool ask) {
  if (s.items == SL_RESULTS) {
    resultMemory.currentResult = i;
    return ResultDelete(ask ? 1 : 0) != 0;
  }
  return SetupDelete(i, ask) != 0;
}

// EMPTY: everything after its confirmation, or with a filter every matching item after one
// confirmation. 1 when anything was erased.
bool EraseItems(ListState& s) {
  if (s.filter == nullptr) {
    return s.items == SL_RESULTS ? ResultsErase(1) != 0 : SetupsErase(true) != 0;
  }
  const int32_t page = s.items == SL_RESULTS ? TX_ERASE_RESULTS_PAGE : TX_DELETE_ALL_SETUPS_CONFIRM;
  if (AskConfirm(TX_EMPTY, static_cast<int16_t>(page)) == 0) return false;
  for (int32_t i = 0; i < ItemCount(s);) {
    if (Matches(s, i) && DeleteItem(s, i, false)) continue;
    ++i;
  }
  return true;
}

}  // namespace

int32_t StoredList(int32_t items, int32_t mode, StoredListFilter filter,
                   const StoredListColumn* columns, int32_t title) {
  SettingsPark();
  ListState s{};
  s.items = items;
  s.filter = filter;
  for (;;) {
    DrawList(s, columns, title);
    bool redraw = false;
    while (!redraw) {
      const KeyCode k = ReadKeyCode();
      redraw = true;
      switch (k) {
        case KeyUp:
        case KeyUpFast:
          if (s.row > 0) {
            --s.row;
          } else if (s.first > 0) {
            ScrollBack(s);
          } else {
            redraw = false;
          }
          break;
        case KeyDown:
        case KeyDownFast:
          if (s.row >= 0 && s.row < s.rows - 1) {
            ++s.row;
          } else if (s.next >= 0) {
            s.first = s.rows > 1 ? s.rowItem[1] : s.next;
          } else {
            redraw = false;
          }
          break;
        case KeyPageUp:
          if (s.first > 0) {
            for (int32_t back = 0; back < kRows && s.first > 0; ++back) {
              const int32_t previous = MatchBefore(s, s.first);
              if (previous < 0) break;
              s.first = previous;
            }
          } else {
            s.row = 0;
          }
          break;
        case KeyPageDown:
          if (s.next >= 0) {
            s.first = s.next;
          } else {
            s.row = s.rows - 1;
          }
          break;
        case KeyEnter:
          if (s.row < 0) {
            redraw = false;
          } else if (mode == SL_PICK) {
            SettingsUnpark();
            return kStoredListPicked + s.rowItem[s.row];
          } else {
            ResultRecall(s.rowItem[s.row]);
          }
          break;
        case KeyF2:
          if (s.row < 0) {
            redraw = false;
          } else if (DeleteItem(s, s.rowItem[s.row], true) && s.row == 0 && s.first > 0) {
            ScrollBack(s);
          }
          break;
        case KeyF1:
          if (s.row < 0) {
            redraw = false;
          } else if (EraseItems(s)) {
            s.first = 0;
            s.row = 0;
          }
          break;
        case KeyEsc:
        case KeyPower:
          SettingsUnpark();
          return 0;
        default:
          redraw = false;
          break;
      }
    }
  }
}

int32_t StoredResultsScreen(int16_t) {
  static constexpr StoredListColumn kColumns[] = {
      {PAR_RESULT_NAME, 1}, {PAR_MEASURING_MODE, 140}, {PAR_RESULT_TIME, 222}, {0, 0}};
  StoredList(SL_RESULTS, SL_BROWSE, nullptr, kColumns, TX_STORED_RESULTS_TITLE);
  return 0;
}

int32_t UserCableList() {
  static_assert(kUserCablePicked == kStoredListPicked);
  static const StoredListColumn kCableColumns[] = {
      {PAR_SETUP_NAME, 1}, {PAR_CABLE_TYPE, 140}, {PAR_WIRE_CROSS_SECTION, 240}, {0, 0}};
  return StoredList(SL_SETUPS, SL_PICK, IsCableSetup, kCableColumns, 0);
}
