// One list screen for the stored results and the stored setups: one item per row, a few
// parameters as columns; browse, open, delete one or all. The user's settings are parked while
// the list is open.
#pragma once
#include <cstdint>

enum : int32_t { SL_RESULTS = 0, SL_SETUPS = 1 };  // which items
enum : int32_t { SL_BROWSE = 0, SL_PICK = 1 };     // what ENTER does

// A test on the item just loaded into the parameter table; null lists every item.
using StoredListFilter = bool (*)();

// A column: the parameter drawn and its x; the list ends with a paramId of 0.
struct StoredListColumn {
  int32_t paramId;
  int32_t x;
};

// What a pick returns: this plus the setup's number.
constexpr int32_t kStoredListPicked = 0x1000;

// 0 after ESC; in pick mode kStoredListPicked + setup number after ENTER. title 0 draws none.
int32_t StoredList(int32_t items, int32_t mode, StoredListFilter filter,
                   const StoredListColumn* columns, int32_t title);

// USER DEFINED CABLES: the stored setups that hold a user cable, to pick one (name, cable type
// and cross-section as columns, no title). The cable library reaches it through its links.
int32_t UserCableList();

// STORED RESULTS of the main menu: the stored results to browse, open and delete.
int32_t StoredResultsScreen(int16_t textId);
