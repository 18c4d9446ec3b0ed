/*
 * Draws and edits one ParamTable entry at the given corner, choosing the drawing and the editor by
 * ParamTypeAt. ParamEdit takes Left and Right, which step a choice in place, or ENTER, which
 * toggles a switch, opens the choice pop-up or runs the text, number or date editor. The result is
 * a set of ED_CHANGED and ED_SCREEN bits. When ED_SCREEN is clear, ParamEdit repaints just the
 * value row itself. Apart from an out-of-table position or a choice already at the end of its
 * list, every call then runs ParamValidate and UpdateWireResistance.
 */
#include "settings/param_edit.h"

#include <algorithm>
#include <cstring>

#include "host/clocks.h"
#include "ui/catalogue.h"
#include "ui/clock.h"
#include "ui/date_entry.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/editors.h"
#include "ui/font.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

constexpr int32_t kRowHeight = 11;
// At most 17 entries of a pop-up list show at once; the pop-up is kept between rows 35 and 222.
constexpr int32_t kPopupRows = 17;
constexpr int32_t kPopupTop = 35;
constexpr int32_t kPopupBottom = 222;
constexpr int32_t kTextBoxX = 15;
// Character codes drawn at the pop-up's right edge when entries lie above or below the shown ones.
constexpr uint8_t kUpMark = 24, kDownMark = 25;

bool InTable(int position) {
  return position >= 0 && position < kParamCount;
}

// Choice lists end with a 0 entry, so 0 cannot itself be a choice; the count leaves the terminator
// out.
int ChoiceCount(const int16_t* list) {
  int n = 0;
  while (list[n] != 0) ++n;
  return n;
}

// -1 when the value is not in the list; every caller clamps that to entry 0.
int ChoiceIndex(const int16_t* list, int32_t value) {
  for (int i = 0; list[i] != 0; ++i) {
    if (list[i] == value) return i;
  }
  return -1;
}

// For a text parameter the unit field packs the box size: the low byte holds the columns and the
// next byte the rows, so 0x0314 means 20 columns by 3 rows; zero rows means a one-line text.
int32_t TextBoxColumns(const ParamRecord& r) {
  return r.unit & 0xFF;
}
int32_t TextBoxRows(const ParamRecord& r) {
  return r.unit >> 8 & 0xFF;
}
// A text box starts one font height plus 5 pixels below the row it belongs to.
int32_t TextBoxTop(int32_t y) {
  return y + static_cast<int32_t>(FontHeight()) + 5;
}
int32_t DigitWidth() {
  return static_cast<int32_t>(CharWidth('0'));
}

// A unit of 0 means no unit text; otherwise the field is drawn as a catalogue text.
void DrawUnit(const ParamRecord& r, int32_t x, int32_t y) {
  if (r.unit == 0) return;
  SetCursor(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
  PutText(static_cast<int16_t>(r.unit));
}

// The stored text is edited in a local 256-byte copy whose last byte is forced to 0, and it is
// copied back only on ENTER, so any other end of the editor leaves the parameter as it was.
// ED_SCREEN is always returned because either editor draws over the row.
int32_t EditTextValue(int position, int32_t x, int32_t y, EditF4Fn onF4) {
  const ParamRecord& r = ParamTable[position];
  char copy[256];
  int32_t size = ParamTextSize(position);
  std::memcpy(copy, ParamTextAt(position), static_cast<size_t>(size));
  copy[size - 1] = 0;
  // A multi-row box is edited as a grid at column 15 below the row; a one-line text is edited in
  // place, where F4 runs onF4.
  KeyCode k = TextBoxRows(r) > 0 ? EditUpperGrid(copy, kTextBoxX, TextBoxTop(y), size,
                                                 TextBoxColumns(r), TextBoxRows(r))
                                 : EditUpperText(copy, x, y, size, onF4);
  if (k != KeyEnter) return ED_SCREEN;
  std::memcpy(ParamTextAt(position), copy, static_cast<size_t>(size));
  return ED_CHANGED | ED_SCREEN;
}

// PT_SHORT is limited by low and high. For PT_LONG, low holds a digit count, so the editor accepts
// 1 up to MaxForDigits(low). Each type has its own not-set marker.
int32_t EditNumberValue(int position, int32_t x, int32_t y) {
  ParamRecord& r = ParamTable[position];
  bool notSetAllowed = (r.flags & PF_NOTSET) != 0;
  int32_t entered;
  int32_t marker;
  if (ParamTypeAt(position) == PT_SHORT) {
    marker = NoValue16;
    entered = EditNumber16(r.value, ParamFormatAt(position), static_cast<int16_t>(r.low),
                           static_cast<int16_t>(r.high), x, y);
  } else {
    marker = NoValue32;
    entered = EditNumber32(r.value, ParamFormatAt(position), 1, MaxForDigits(r.low), x, y);
  }
  // An unchanged number, or the not-set marker on a parameter without PF_NOTSET, counts as no
  // change; the row still needs redrawing because the editor used it.
  if (entered == r.value || (entered == marker && !notSetAllowed)) return ED_SCREEN;
  r.value = entered;
  return ED_CHANGED | ED_SCREEN;
}

int32_t EditDateTimeValue(int position, int32_t x, int32_t y) {
  ParamRecord& r = ParamTable[position];
  // Format 1 stands for the running clock rather than a stored time, so editing starts from the
  // current seconds counter.
  bool clock = ParamFormatAt(position) == 1;
  ParamDrawValue(position, x, y);
  uint32_t start = clock ? GetSecondsCounter() : static_cast<uint32_t>(r.value);
  int64_t entered = EditDateTime(x, y, start);
  // Nothing changed (ENTER on every part): the clock runs on untouched instead of being set back
  // by the time spent in the editor.
  if (entered < 0 || entered == start) return ED_SCREEN;
  // The entered seconds go through DateFields and SecondsToDate before SetClock, which takes its
  // time from those fields.
  if (clock) {
    DateFields.seconds = static_cast<uint32_t>(entered);
    SecondsToDate();
    SetClock();
  } else {
    r.value = static_cast<int32_t>(entered);
  }
  return ED_CHANGED | ED_SCREEN;
}

}  // namespace

void ParamDrawName(int position, int32_t x, int32_t y) {
  if (!InTable(position)) return;
  SetCursor(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
  PutText(static_cast<int16_t>(ParamTable[position].id));
}

// Draws over the current contents without clearing; ParamEdit and ParamListScreen clear first.
void ParamDrawValue(int position, int32_t x, int32_t y) {
  if (!InTable(position)) return;
  const ParamRecord& r = ParamTable[position];
  SetCursor(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
  switch (ParamTypeAt(position)) {
    case PT_TEXT:
      if (TextBoxRows(r) > 0) {
        PutGrid(ParamTextAt(position), kTextBoxX, TextBoxTop(y), ParamTextSize(position),
                TextBoxColumns(r), TextBoxRows(r));
      } else {
        PutString(ParamTextAt(position));
      }
      break;
    case PT_SWITCH:
      PutString(r.value != 0 ? "[*]" : "[ ]");
      break;
    case PT_CHOICE:
      // Only list entries are catalogue rows; an unchecked value draws nothing.
      if (ChoiceIndex(ParamChoices(position), r.value) >= 0) PutText(static_cast<int16_t>(r.value));
      break;
    case PT_DATETIME:
      // The running clock is read and converted to seconds on every draw, so each redraw shows the
      // time of that moment.
      if (ParamFormatAt(position) == 1) {
        ReadClock();
        DateToSeconds();  // a reading past 2099 shows as its last second
        PrintDateTime(DateFields.seconds);
      } else {
        PrintDateTime(static_cast<uint32_t>(r.value));
      }
      break;
    case PT_SHORT:
      PrintValue16(r.value, ParamFormatAt(position), static_cast<int16_t>(r.low),
                   static_cast<int16_t>(r.high));
      // The unit sits a fixed 8 digit widths right of a short number and 11 of a long one,
      // whatever the number's own width.
      DrawUnit(r, x + 8 * DigitWidth(), y);
      break;
    case PT_LONG:
      PrintValue32(r.value, ParamFormatAt(position), 0, MaxForDigits(r.low));
      DrawUnit(r, x + 11 * DigitWidth(), y);
      break;
    default:
      break;
  }
}

// Left and Right on a choice step to the neighbouring entry without a pop-up. A value not found in
// the list counts as entry 0, so Right on list {A, B, C} with an unknown value selects B. Other
// types and keys fall through to the repaint with result 0.
int32_t ParamEdit(int position, int32_t x, int32_t y, KeyCode key, EditF4Fn onF4) {
  if (!InTable(position)) return 0;
  ParamRecord& r = ParamTable[position];
  int32_t type = ParamTypeAt(position);
  int32_t result = 0;
  if (type == PT_CHOICE && (key == KeyLeft || key == KeyRight)) {
    const int16_t* list = ParamChoices(position);
    int count = ChoiceCount(list);
    int i = std::max(ChoiceIndex(list, r.value), 0);
    int next = key == KeyLeft ? i - 1 : i + 1;
    // Returns before ParamValidate, the repaint and UpdateWireResistance.
    if (next < 0 || next >= count) return 0;  // at the end of the list: nothing at all
    r.value = list[next];
    result = ED_CHANGED;
  } else if (key == KeyEnter) {
    switch (type) {
      case PT_CHOICE:
        result = ParamChoose(position, x, y) | ED_SCREEN;
        break;
      case PT_SWITCH:
        r.value = r.value != 0 ? 0 : 1;
        result = ED_CHANGED;
        break;
      case PT_TEXT:
        result = EditTextValue(position, x, y, onF4);
        break;
      case PT_SHORT:
      case PT_LONG:
        result = EditNumberValue(position, x, y);
        break;
      case PT_DATETIME:
        result = EditDateTimeValue(position, x, y);
        break;
      default:
        break;
    }
  }
  // Validation runs even when nothing changed. The row is cleared from x to column 320 before the
  // repaint, because a shorter new value would otherwise leave the end of the old one visible.
  ParamValidate(position);
  if ((result & ED_SCREEN) == 0) {
    FillBox(x, y, 320 - x, kRowHeight, drawState.background);
    ParamDrawValue(position, x, y);
  }
  UpdateWireResistance();
  return result;
}

// ENTER writes the selected entry and returns ED_CHANGED even when it is the old value; ESC
// returns only ED_SCREEN. Both end with the pop-up still drawn, so the caller must redraw the
// screen.
int32_t ParamChoose(int position, int32_t x, int32_t y) {
  if (ParamTypeAt(position) != PT_CHOICE) return ED_SCREEN;
  const int16_t* list = ParamChoices(position);
  int count = ChoiceCount(list);
  if (count == 0) return ED_SCREEN;
  int rows = std::min(count, kPopupRows);
  int32_t h = kRowHeight * rows;
  // A pop-up that would pass row 222 is moved up so its last row lands on the opening row: 5
  // entries opened at y 200 are 55 high, 255 passes 222, so y becomes 200 - 44 = 156.
  if (y + h > kPopupBottom) y -= h - kRowHeight;
  if (y < kPopupTop) y = kPopupTop;
  int32_t w = 0;
  for (int i = 0; i < count; ++i) w = std::max(w, static_cast<int32_t>(TextIdWidth(list[i])));
  w += 1;
  // The list is as wide as its widest entry plus 1, and 8 more when it scrolls, to make room for
  // the marks.
  if (count > rows) w += 8;

  int selected = std::max(ChoiceIndex(list, ParamTable[position].value), 0);
  // The first shown entry is chosen so the current value is on screen: selected 20 with 17 rows
  // gives top 4.
  int top = selected >= rows ? selected - rows + 1 : 0;
  // The whole pop-up is drawn again after every key; only ENTER and ESC leave the loop.
  for (;;) {
    FillBox(x - 3, y - 3, w + 6, h + 6, drawState.background);
    DrawFrame(x - 2, y - 2, w + 4, h + 4, drawState.foreground);
    for (int row = 0; row < rows; ++row) {
      SetCursor(static_cast<uint32_t>(x), static_cast<uint32_t>(y + kRowHeight * row));
      PutText(list[top + row]);
    }
    if (top > 0) {
      SetCursor(static_cast<uint32_t>(x + w - 7), static_cast<uint32_t>(y));
      DrawChar(kUpMark);
    }
    if (top + rows < count) {
      SetCursor(static_cast<uint32_t>(x + w - 7), static_cast<uint32_t>(y + h - kRowHeight));
      DrawChar(kDownMark);
    }
    HighlightText(x, y + kRowHeight * (selected - top), w, kRowHeight);

    KeyCode k = ReadKeyCode();
    // Moving past the last shown row scrolls the list by one; at the list's ends the key does
    // nothing.
    if (k == KeyDown || k == KeyDownFast) {
      if (selected + 1 < count) {
        ++selected;
        if (selected - top == rows) ++top;
      }
    } else if (k == KeyUp || k == KeyUpFast) {
      if (selected > 0) {
        --selected;
        if (selected < top) --top;
      }
    } else if (k == KeyEnter) {
      ParamTable[position].value = list[selected];
      return ED_CHANGED | ED_SCREEN;
    } else if (k == KeyEsc) {
      return ED_SCREEN;
    }
  }
}
