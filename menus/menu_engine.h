// The table-driven menu engine: every menu of the instrument is a constant MenuTable that one
// engine draws and runs. Handlers may run further menus, so the menu tree is a nesting of runs.
#pragma once
#include <cstdint>

// Runs for the item or soft key with this TextId; 0 = stay in this menu, non-zero = unwind.
using MenuHandler = int (*)(int16_t textId);
using MenuFocusFn = void (*)(int16_t textId);
// Whether an item or a soft key is shown now; one hidden is passed over, takes no room and no
// key, and a menu that shows everything names none.
using MenuShownFn = bool (*)();

// Written with designated initialisers, naming only what an item has: {.x = 90, .y = -1,
// .text = TX_DMM_TESTS, .onEnter = OpenDmmTests}; an empty {} ends a list.
struct MenuItem {
  int16_t x;
  int16_t y;     // > 0: top of the text; < 0: -y lines below the previous shown item; 0 ends
  int16_t text;  // TextId; 0 = an item that is never highlighted
  MenuFocusFn onFocus = nullptr;  // run when the item is highlighted and again when it is left
  MenuHandler onEnter = nullptr;
  int16_t helpTitle = 0;
  int16_t helpText = 0;         // 0 = "?" shows nothing
  MenuShownFn shown = nullptr;  // none: always shown
};

struct MenuSoftKey {
  int16_t label;  // TextId, 0 = empty
  MenuHandler handler;
  MenuShownFn shown = nullptr;  // none: always shown
};

struct MenuTable {
  int16_t title;       // drawn centred at (160, 11); 0 = none
  int16_t background;  // markup page drawn after the title; 0 = none
  MenuSoftKey softKeys[4];
  const MenuItem* items;  // ended by an item whose x or y is 0
};

struct MenuStateRecord {
  // How many handlers are running, across all nested engine runs; 0 while the main menu waits.
  int32_t depth;
};
extern MenuStateRecord menuState;

int32_t MenuItemY(const MenuTable& table, int index);
void MenuDraw(const MenuTable& table);
// 0 when left by ESC, 1 when left by the power key or an unwinding handler.
int MenuRun(const MenuTable& table, int first);

void ResetMenuState();
