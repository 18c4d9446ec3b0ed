/*
 * Runs a scrolling screen of parameters named by a zero-terminated id list. Collect resolves each
 * id with ParamFind, skips missing and hidden entries, sends action and blank soft-key parameters
 * to F1-F4 and keeps the rest as rows. Draw then repaints everything. The arrows move an inverted
 * highlight over the GRP_EDIT rows and scroll one row at a time. Left, Right and ENTER go to
 * ParamEdit, while ENTER on an action row or a soft key runs ParamRunAction. The screen is
 * rebuilt, groups included, whenever an edit or action has redrawn it or the rows scroll.
 */
#include "settings/param_list.h"

#include "host/key_queue.h"
#include "settings/param_edit.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/message_box.h"
#include "ui/page.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

// LOAD FACTORY DEFAULTS and UPGRADE are not parameters and never show.
const int32_t GeneralSettingsList[] = {PAR_OPERATOR_S_NAME,
                                       PAR_DATE_TIME,
                                       PAR_POWER_OFF_TIME,
                                       PAR_KEY_BEEP,
                                       PAR_SAVE_WARNING,
                                       PAR_LANGUAGE,
                                       TX_LOAD_FACTORY_DEFAULTS,
                                       TX_UPGRADE,
                                       0};

namespace {

// 17 rows fit between y 35 and the soft keys, 11 pixels apart; the scroll marks sit at column 312.
constexpr int kShownRows = 17;
constexpr int32_t kNameX = 10, kValueX = 170, kFirstRowY = 35, kRowHeight = 11;
constexpr int32_t kMarkX = 312, kUpMarkY = 35, kDownMarkY = 211;
// Rows past 64 and soft keys past the fourth are dropped by Collect.
constexpr int kMaxRows = 64;
constexpr int32_t kGreyText = 7;

bool IsSoftKey(int position) {
  int32_t type = ParamTypeAt(position);
  return (type == PT_ACTION || type == PT_BLANK) && (ParamTable[position].flags & PF_SOFTKEY);
}

// rows holds table positions; top, current, first and last are indexes into rows, and first and
// last are -1 when no row is selectable.
struct ListScreen {
  int16_t title;
  int16_t background;
  const int32_t* list;
  int rows[kMaxRows];  // positions in the table
  int rowCount = 0;
  int softKeys[4] = {-1, -1, -1, -1};
  int top = 0;
  int current = 0;
  int first = -1, last = -1;  // selectable rows

  // Only GRP_EDIT rows take the highlight; read-only and blank rows are skipped by the cursor but
  // still take space.
  bool Selectable(int row) const {
    return row >= 0 && row < rowCount && ParamGroupAt(rows[row]) == GRP_EDIT;
  }
  bool Shown(int row) const { return row >= top && row < top + kShownRows; }
  int32_t RowY(int row) const { return kFirstRowY + kRowHeight * (row - top); }
  bool CurrentUsable() const { return Selectable(current) && Shown(current); }

  // Rows and soft keys as the groups stand now: actions may lock or unlock rows.
  void Collect() {
    rowCount = 0;
    first = last = -1;
    for (int& key : softKeys) key = -1;
    int softKeyCount = 0;
    for (const int32_t* id = list; *id != 0; ++id) {
      int p = ParamFind(*id);
      if (p < 0 || ParamGroupAt(p) == GRP_HIDDEN) continue;
      if (IsSoftKey(p)) {
        if (softKeyCount < 4) softKeys[softKeyCount++] = p;
      } else if (rowCount < kMaxRows) {
        rows[rowCount++] = p;
      }
    }
    for (int r = 0; r < rowCount; ++r) {
      if (!Selectable(r)) continue;
      if (first < 0) first = r;
      last = r;
    }
  }

  // After Collect, current is clamped into first..last, so a row that has become locked moves the
  // cursor to the nearest selectable end. Read-only rows draw in grey, and the foreground goes
  // back to 0 after each row.
  void Draw() {
    Collect();
    ClearScreen();
    SetCursor(160, 9);
    PutTextCentred(title);
    if (background != 0) RenderPage(background);
    for (int r = top; r < top + kShownRows && r < rowCount; ++r) {
      int group = ParamGroupAt(rows[r]);
      if (group == GRP_BLANK) continue;
      if (group == GRP_READONLY) drawState.foreground = kGreyText;
      ParamDrawName(rows[r], kNameX, RowY(r));
      ParamDrawValue(rows[r], kValueX, RowY(r));
      drawState.foreground = 0;
    }
    for (int n = 0; n < 4; ++n) {
      if (softKeys[n] >= 0 && ParamGroupAt(softKeys[n]) != GRP_BLANK) {
        SetSoftKeyText(n + 1, static_cast<int16_t>(ParamTable[softKeys[n]].id));
      }
    }
    if (top > 0) {
      SetCursor(kMarkX, kUpMarkY);
      DrawChar(24);
    }
    if (rowCount > top + kShownRows) {
      SetCursor(kMarkX, kDownMarkY);
      DrawChar(25);
    }
    if (first >= 0) {
      if (current < first) current = first;
      if (current > last) current = last;
    }
    Highlight();
  }

  // Inverts the name of the current row; a second call takes the highlight off again.
  void Highlight() const {
    if (!CurrentUsable()) return;
    auto name = static_cast<int16_t>(ParamTable[rows[current]].id);
    HighlightText(kNameX, RowY(current), static_cast<int32_t>(TextIdWidth(name)) + 1, kRowHeight);
  }

  // Runs a move; redraws everything when the rows scrolled, else moves the highlight.
  bool Move(void (ListScreen::*step)()) {
    int oldTop = top;
    Highlight();
    (this->*step)();
    if (top != oldTop) return true;
    Highlight();
    return false;
  }

  bool RowsBelowScreen() const { return rowCount > top + kShownRows; }

  // With no selectable row, or at the last one, Down only scrolls, and only while rows remain
  // below. If the next selectable row lies more than one row below the screen, each press scrolls
  // one row until it shows: with top 0, current 16 and next 19, presses give top 1, 2 and then 3,
  // where row 19 becomes current.
  void Down() {
    if (first < 0 || current == last) {
      if (RowsBelowScreen()) ++top;
      return;
    }
    int next = current + 1;
    while (next < last && !Selectable(next)) ++next;
    if (next >= top + kShownRows) {
      ++top;
      if (!Shown(next)) return;
    }
    current = next;
  }

  // The mirror of Down: at the first selectable row it only scrolls up while top is above 0.
  void Up() {
    if (first < 0 || current == first) {
      if (top > 0) --top;
      return;
    }
    int previous = current - 1;
    while (previous > first && !Selectable(previous)) --previous;
    if (previous < top) {
      --top;
      if (!Shown(previous)) return;
    }
    current = previous;
  }
};

}  // namespace

// result collects the ED bits of every edit and action; ED_SCREEN is dropped at each redraw, so
// the caller only sees whether a change happened.
int32_t ParamListScreen(int16_t title, const int32_t* list, int16_t background) {
  ListScreen screen;
  screen.title = title;
  screen.background = background;
  screen.list = list;

  int32_t result = 0;
  bool redraw = true;
  for (;;) {
    if (redraw) {
      result &= ~ED_SCREEN;
      screen.Draw();
      redraw = false;
    }
    KeyCode k = ReadKeyCode();
    int action = -1;  // position of an action to run
    switch (k) {
      case KeyDown:
      case KeyDownFast:
        redraw = screen.Move(&ListScreen::Down);
        break;
      case KeyUp:
      case KeyUpFast:
        redraw = screen.Move(&ListScreen::Up);
        break;
      case KeyEnter:
      case KeyLeft:
      case KeyLeftFast:
      case KeyRight:
      case KeyRightFast: {
        if (!screen.CurrentUsable()) break;
        int p = screen.rows[screen.current];
        // ENTER on an action row runs the action; Left and Right on it still go to ParamEdit,
        // which changes nothing for an action.
        if (k == KeyEnter && ParamTypeAt(p) == PT_ACTION) {
          action = p;
          break;
        }
        // The fast arrow keys edit exactly like the plain ones.
        KeyCode editKey = k == KeyEnter                      ? KeyEnter
                          : k == KeyLeft || k == KeyLeftFast ? KeyLeft
                                                             : KeyRight;
        int32_t edited = ParamEdit(p, kValueX, screen.RowY(screen.current), editKey);
        result |= edited;
        if (edited & ED_SCREEN) redraw = true;
        break;
      }
      case KeyF1:
      case KeyF2:
      case KeyF3:
      case KeyF4: {
        // F1 to F4 index softKeys by their distance from KeyF1; a soft key runs only while its
        // parameter is in GRP_EDIT.
        int p = screen.softKeys[k - KeyF1];
        if (p >= 0 && ParamGroupAt(p) == GRP_EDIT) action = p;
        break;
      }
      case KeyHelp: {
        if (!screen.CurrentUsable()) break;
        const ParamRecord& r = ParamTable[screen.rows[screen.current]];
        // Rows without help text ignore the key.
        if (r.helpText == 0) break;
        ShowMessage(static_cast<int16_t>(r.id), static_cast<int16_t>(r.helpText));
        redraw = true;
        break;
      }
      case KeyEsc:
        return result;
      case KeyPower:
        // The power key leaves with 0, discarding the collected bits.
        return 0;
      default:
        break;
    }
    if (action >= 0) {
      int32_t done = ParamRunAction(action);
      result |= done;
      // Any bit in the action result's low byte closes the list with the collected bits minus one;
      // otherwise the list is rebuilt, since the action may have drawn over it or changed groups.
      if ((done & 0xFF) != 0) return result - 1;
      redraw = true;
    }
  }
}

// The list's result is discarded, so this always returns 0.
int32_t GeneralSettingsScreen() {
  ParamListScreen(TX_GENERAL_SETTINGS, GeneralSettingsList, 0);
  return 0;
}
