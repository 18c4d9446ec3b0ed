/*
 * Draws and runs table-driven menus. MenuRun draws the table, keeps the highlight on a shown item
 * through NextShown and reads keys in a loop. ENTER and F1–F4 run handlers through RunHandler,
 * which counts nested handlers in menuState.depth. A non-zero result makes any nested run return
 * 1, so the runs unwind up to the main menu, where depth is 0 and the run goes on. MenuItemY works
 * out item tops from fixed and relative positions.
 */
#include "menus/menu_engine.h"

#include "host/key_queue.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/message_box.h"
#include "ui/page.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

MenuStateRecord menuState;

namespace {

bool EndOfItems(const MenuItem& item) {
  // An item with x or y of 0 ends the list.
  return item.x == 0 || item.y == 0;
}

int ItemCount(const MenuTable& table) {
  int n = 0;
  while (!EndOfItems(table.items[n])) ++n;
  return n;
}

bool Shown(MenuShownFn shown) {
  return shown == nullptr || shown();
}
bool Shown(const MenuTable& table, int index) {
  return Shown(table.items[index].shown);
}
bool Shown(const MenuSoftKey& soft) {
  return soft.label != 0 && Shown(soft.shown);
}

// The next shown item from index on in the direction step (+1 or -1), wrapping around.
int NextShown(const MenuTable& table, int index, int step) {
  int count = ItemCount(table);
  if (count == 0) return 0;
  for (int tries = 0; tries < count; ++tries) {
    // Brings a negative index back into range: −1 with 3 items gives ((−1 % 3) + 3) % 3 = 2, which
    // is how Up from the first item wraps to the last.
    index = (index % count + count) % count;
    if (Shown(table, index)) return index;
    index += step;
  }
  // When every item is hidden, the index falls back to 0.
  return 0;
}

int RunHandler(MenuHandler handler, int16_t textId) {
  if (!handler) return 0;
  // The depth is raised around the handler, so a MenuRun started inside it sees a non-zero depth
  // and treats itself as a submenu.
  ++menuState.depth;
  int result = handler(textId);
  --menuState.depth;
  return result;
}

}  // namespace

int32_t MenuItemY(const MenuTable& table, int index) {
  int32_t top = 0;
  // A positive y resets the top. A negative y adds −y lines of FontHeight + 1 px, but only for a
  // shown item. With an 11 px font, 50 followed by −1 gives 62, and 70 followed by −4 gives 115.
  for (int i = 0; i <= index && !EndOfItems(table.items[i]); ++i) {
    const MenuItem& item = table.items[i];
    if (item.y > 0)
      top = item.y;
    else if (Shown(table, i))
      top += -item.y * FontHeight() + 1;
  }
  return top;
}

void MenuDraw(const MenuTable& table) {
  ClearScreen();
  if (table.title != 0) {
    SetCursor(160, 11);
    PutTextCentred(table.title);
  }
  if (table.background != 0) RenderPage(table.background);
  for (int i = 0; !EndOfItems(table.items[i]); ++i) {
    if (!Shown(table, i)) continue;
    SetCursor(table.items[i].x, MenuItemY(table, i));
    PutText(table.items[i].text);
  }
  for (int n = 0; n < 4; ++n) {
    const MenuSoftKey& soft = table.softKeys[n];
    if (Shown(soft)) SetSoftKeyText(n + 1, soft.label);
  }
}

int MenuRun(const MenuTable& table, int first) {
  MenuDraw(table);
  int current = NextShown(table, first, +1);
  KeyCode key = KeyNone;
  for (;;) {
    if (key == KeyEnter || (key >= KeyF1 && key <= KeyF4)) {
      int result = 0;
      if (key == KeyEnter) {
        result = RunHandler(table.items[current].onEnter, table.items[current].text);
      } else {
        // F1–F4 select softKeys[0] to softKeys[3].
        const MenuSoftKey& soft = table.softKeys[key - KeyF1];
        if (Shown(soft)) result = RunHandler(soft.handler, soft.label);
      }
      // Only a nested run returns here; the main menu, at depth 0, redraws and keeps running.
      if (result != 0 && menuState.depth != 0) return 1;
      MenuDraw(table);
    } else if (key == KeyPower) {
      return 1;
    } else if (key == KeyHelp) {
      const MenuItem& item = table.items[current];
      ShowMessage(item.helpTitle, item.helpText);
      MenuDraw(table);
    } else if (key == KeyUp || key == KeyUpFast) {
      current = NextShown(table, current - 1, -1);
    } else if (key == KeyDown || key == KeyDownFast) {
      current = NextShown(table, current + 1, +1);
    } else {
      // Any other key, and also the first pass with KeyNone, looks for a shown item from current
      // onward, so a predicate that hid the highlighted item moves the highlight on.
      current = NextShown(table, current, +1);
    }

    const MenuItem& item = table.items[current];
    int32_t top = MenuItemY(table, current);
    // The highlight is one pixel wider than the text.
    int32_t width = item.text != 0 ? TextIdWidth(item.text) + 1 : 0;
    if (item.onFocus) item.onFocus(item.text);
    if (item.text != 0) HighlightText(item.x, top, width, FontHeight());
    if (item.onFocus) item.onFocus(item.text);
    key = ReadKeyCode();
    if (item.text != 0) HighlightText(item.x, top, width, FontHeight());
    if (key == KeyEsc) {
      // ESC is ignored in the main menu but leaves any submenu with 0.
      if (menuState.depth == 0) continue;  // the main menu stays
      return 0;
    }
  }
}

void ResetMenuState() {
  menuState = {};
}
