/*
 * Holds the built-in cable table, writes a chosen entry into the cable parameters, and runs a
 * paged picker over the table. StandardCablePick draws the page with DrawPicker, reads a key and
 * lets Move change the PickPage it owns. On ENTER it hands the selected index to
 * ApplyStandardCable. PickPage is the only state the drawing and the key handling share, and it
 * lives for one call of the picker, so each opening starts at the first entry.
 */
#include "cables/standard_cables.h"

#include <cstring>

#include "host/key_queue.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/fixed_point.h"
#include "ui/screen_frame.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// Entries are in the units of StandardCable: Cu 10mm2 holds 1000, which DrawPicker shows as 10.00.
// Both capacitances are 0 in every entry, so ApplyStandardCable sets them to NoValue16.
constexpr StandardCable kStandardCables[] = {
    {"Cu 10mm2", 1000, 1840, 0, 0, TX_CU}, {"Cu 16mm2", 1600, 1160, 0, 0, TX_CU},
    {"Cu 25mm2", 2500, 727, 0, 0, TX_CU},  {"Cu 35mm2", 3500, 529, 0, 0, TX_CU},
    {"Cu 50mm2", 5000, 387, 0, 0, TX_CU},  {"Cu 70mm2", 7000, 270, 0, 0, TX_CU},
    {"Cu 95mm2", 9500, 195, 0, 0, TX_CU},  {"Cu 120mm2", 12000, 153, 0, 0, TX_CU},
    {"Al 16mm2", 1600, 1910, 0, 0, TX_AL}, {"Al 25mm2", 2500, 1200, 0, 0, TX_AL},
    {"Al 35mm2", 3500, 868, 0, 0, TX_AL},  {"Al 50mm2", 5000, 641, 0, 0, TX_AL},
    {"Al 70mm2", 7000, 443, 0, 0, TX_AL},  {"Al 95mm2", 9500, 320, 0, 0, TX_AL},
};

// The table has 14 entries, fewer than one page, so the picker draws no scroll marks and PAGE DOWN
// from the first page selects the last entry.
constexpr int kPageRows = 15;
constexpr int32_t kFirstRowY = 55, kRowHeight = 11;
constexpr int32_t kNameX = 10, kCrossX = 80, kMarkX = 308;

// The picker's page: the first entry shown and the selected entry.
struct PickPage {
  int top = 0;
  int selected = 0;
};

// Screen y of an entry, counted from the first entry shown: with top 0, entry 3 lies at 55 + 3 *
// 11 = 88.
int32_t RowY(const PickPage& page, int entry) {
  return kFirstRowY + kRowHeight * (entry - page.top);
}

void DrawPicker(const StandardCableGroup& group, const PickPage& page) {
  ClearScreen();
  SetNormalColours();
  SetCursor(160, 10);
  PutTextCentred(TX_CABLE_LIBRARY);
  SetCursor(5, 24);
  PutText(group.title);
  SetCursor(kNameX, 41);
  PutText(TX_TYPE);
  SetCursor(kCrossX, 41);
  PutText(TX_CROSS_SECT);
  PutString(" [");
  PutText(TX_MM2);
  PutString("]");
  for (int e = page.top; e < group.count && e < page.top + kPageRows; ++e) {
    SetCursor(kNameX, RowY(page, e));
    PutString(group.cables[e].name);
    SetCursor(kCrossX, RowY(page, e));
    PrintLcd("%4.2f",
             static_cast<double>(static_cast<float>(group.cables[e].crossSection) * 0.01f));
  }
  if (group.count > kPageRows) {
    SetCursor(kMarkX, kFirstRowY);
    // The marks are drawn only when the table is longer than a page: the upper one unless the
    // first entry is selected, the lower one unless the last is.
    DrawChar(page.selected != 0 ? 24 : ' ');
    SetCursor(kMarkX, kFirstRowY + kRowHeight * (kPageRows - 1));
    DrawChar(page.selected != group.count - 1 ? 25 : ' ');
  }
  // An empty group gets no highlight, since there is no entry to select.
  if (group.count > 0) InvertBox(0, RowY(page, page.selected), 320, kRowHeight);
}

// The keys that move the selection; false for any other key.
bool Move(const StandardCableGroup& group, PickPage& page, KeyCode k) {
  const int last = group.count - 1;
  switch (k) {
    case KeyUp:
    case KeyUpFast:
      if (page.selected > 0) --page.selected;
      if (page.selected < page.top) page.top = page.selected;
      return true;
    case KeyDown:
    case KeyDownFast:
      if (page.selected < last) ++page.selected;
      // Scrolls just far enough to keep the selection on the last row: selected 15 with top 0
      // gives top 1.
      if (page.selected >= page.top + kPageRows) page.top = page.selected - kPageRows + 1;
      return true;
    case KeyPageUp:
      if (page.top == 0) {
        page.selected = 0;
      } else {
        page.top = page.top > kPageRows ? page.top - kPageRows : 0;
        page.selected = page.selected > kPageRows ? page.selected - kPageRows : 0;
      }
      return true;
    case KeyPageDown:
      // When the last entry is already on the page, only the selection moves to it. Otherwise the
      // page and the selection both move by 15, and the selection is clamped to the last entry.
      if (page.top + kPageRows > last) {
        page.selected = last;
      } else {
        page.top += kPageRows;
        page.selected += kPageRows;
        if (page.selected > last) page.selected = last;
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

const StandardCableGroup StandardCableTable = {
    TX_STANDARD_CABLES, kStandardCables,
    static_cast<int>(sizeof kStandardCables / sizeof kStandardCables[0])};

void ApplyStandardCable(int index) {
  if (index < 0 || index >= StandardCableTable.count) return;
  const StandardCable& c = StandardCableTable.cables[index];
  char* type = ParamText(PAR_CABLE_TYPE);
  if (type != nullptr) {
    const auto size = static_cast<size_t>(ParamTextSize(ParamFind(PAR_CABLE_TYPE)));
    std::memset(type, 0, size);
    // The field is cleared to its full size first and at most size - 1 characters are copied, so
    // the name stays terminated.
    std::strncpy(type, c.name, size - 1);
  }
  ParamSet(PAR_WIRE_CROSS_SECTION, c.crossSection);
  ParamSet(PAR_CABLE_RESISTANCE_20C, c.resistance20);
  ParamSet(PAR_MUTUAL_CAPACITANCE, c.mutualCapacitance != 0 ? c.mutualCapacitance : NoValue16);
  ParamSet(PAR_WIRE_TO_GND_CAPAC, c.groundCapacitance != 0 ? c.groundCapacitance : NoValue16);
  ParamSet(PAR_WIRE_MATERIAL, c.material);
  ParamTableRebuild(0);
}

int32_t StandardCablePick() {
  const StandardCableGroup& group = StandardCableTable;
  PickPage page;
  bool redraw = true;
  for (;;) {
    if (redraw) DrawPicker(group, page);
    const KeyCode k = ReadKeyCode();
    redraw = Move(group, page, k);
    if (redraw) continue;
    // ENTER on an empty group is ignored. So is any key that is not a move, ENTER, ESC or the
    // power key, and those keys cause no redraw.
    if (k == KeyEnter && group.count > 0) {
      ApplyStandardCable(page.selected);
      return 1;
    }
    if (k == KeyEsc || k == KeyPower) return 0;
  }
}
