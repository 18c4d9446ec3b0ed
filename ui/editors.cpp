/*
 * Implements multi-tap text entry and fixed-point number entry on the digit keys. EditText builds
 * a TextField that maps a character index to a cell (row by row, wrapping after `columns` cells),
 * draws the current text, highlights the field and switches to inverse colours and numeric mode.
 * It then loops: it blinks the cursor cell, reads a key and acts on it until ENTER or ESC. On
 * leaving it redraws the text, inverts the field again to remove the highlight, and restores
 * normal colours and numeric mode 0. EditNumber keeps the typed magnitude and the sign apart and
 * redraws the whole entry through FormatFixed after each key.
 */
#include "ui/editors.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/clocks.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/soft_keys.h"
#include "ui/text.h"

// Each string lists a key's characters in tap order: the first tap gives the first character, so
// key 0 gives '0' and then a blank.
const TapTable TapTableUpper = {"0 ",   "1",    "ABC2",  "DEF3", "GHI4",
                                "JKL5", "MNO6", "PQRS7", "TUV8", "WXYZ9"};
const TapTable TapTableFull = {"0 -_=+/?\\|", "1!()[]{}<>", "ABCabc2@.", "DEFdef3#,",
                               "GHIghi4$;",   "JKLjkl5%:",  "MNOmno6^`", "PQRSpqrs7&",
                               "TUVtuv8*'\"", "WXYZwxyz9~"};
const TapTable TapTableDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

namespace {

// The difference is taken in unsigned arithmetic, so it stays right when the tick count wraps
// around.
constexpr uint32_t kTapTicks = 70;  // 700 ms: a press within this is the same tap

bool IsDigit(KeyCode k) {
  return k >= '0' && k <= '9';
}

struct TextField {
  char* buf;
  int32_t x, y, columns, rows, cellWidth, height, capacity;

  // Row-major placement: with 4 columns of width 8, index 5 lies at x + 8 on the second row (y +
  // height).
  int32_t CellX(int32_t i) const { return x + i % columns * cellWidth; }
  int32_t CellY(int32_t i) const { return y + i / columns * height; }
  int32_t Width() const { return columns * cellWidth; }
  // Covers the whole field in the current background, wiping text drawn earlier.
  void Fill() const { FillBox(x, y, Width(), rows * height, drawState.background); }
  void ClearCell(int32_t i) const {
    FillBox(CellX(i), CellY(i), cellWidth, height, drawState.background);
  }
  void DrawCell(int32_t i, char c) const {
    ClearCell(i);
    SetCursor(CellX(i), CellY(i));
    DrawChar(static_cast<uint8_t>(c));
  }
  // The text drawn cell by cell; returns the characters drawn.
  int32_t DrawCells() const {
    int32_t i = 0;
    for (; i < capacity && buf[i] != 0; ++i) {
      SetCursor(CellX(i), CellY(i));
      DrawChar(static_cast<uint8_t>(buf[i]));
    }
    return i;
  }
  // Calling this twice with the same field restores it, which lets EditText mark the field on
  // entry and unmark it on leaving.
  void Invert() const { HighlightText(x, y, Width() + 1, rows * height); }
};

}  // namespace

KeyCode EditText(char* buf, int32_t x, int32_t y, int32_t n, int32_t columns, int32_t rows,
                 int32_t cellWidth, const TapTable& table, EditF4Fn onF4) {
  TextField f{buf, x, y, columns, rows, cellWidth, static_cast<int32_t>(FontHeight()), 0};
  // One byte is kept for the terminator: a single-row field with n = 9 has 8 cells and capacity 8.
  f.capacity = std::min(n - 1, columns * rows);
  // A field with no usable cell returns at once as if ESC were pressed, leaving an empty string
  // when buf has any room.
  if (f.capacity < 1 || columns < 1) {
    if (n > 0) buf[0] = 0;
    return KeyEsc;
  }

  if (rows > 1) SetSoftKeyText(4, TX_EMPTY);
  SetNumericMode(1);
  f.Fill();
  // p starts on the first empty cell after the existing text.
  int32_t p = f.DrawCells();
  bool occupied = false;  // the cell under p holds the character of the last tap
  // A full text leaves the cursor on its last character, so a new letter is refused and DEL
  // removes that character.
  if (p == f.capacity) {
    p = f.capacity - 1;
    occupied = true;
  }
  f.Invert();
  // Cells drawn from here on come out light on the dark bar.
  SetInverseColours();

  // KeyNone matches no digit, so the first tap can never count as a repeat.
  KeyCode lastTap = KeyNone;
  uint32_t lastTapTicks = 0;
  int32_t tapIndex = 0;
  KeyCode k;
  for (;;) {
    // The cursor blinks on the cell after an occupied p, except on the last cell, where it stays
    // on p; the blink box is inset by one pixel.
    int32_t cursor = occupied && p < f.capacity - 1 ? p + 1 : p;
    BlinkUntilKey(f.CellX(cursor) + 1, f.CellY(cursor) + 1, cellWidth - 1, f.height - 2);
    k = ReadKeyCode();
    if (IsDigit(k)) {
      const char* list = table[k - '0'];
      // The tick count as it stood when the key was read: a pump here would move the tap's time
      // to the next tick, by a different amount for each press.
      uint32_t now = clocks.tickCount;
      // A repeat needs the same key, within the window, on a cell still holding that key's
      // character (DEL clears occupied), and a list of more than one character, so the digits
      // table always starts a new cell.
      bool again =
          occupied && k == lastTap && now - lastTapTicks < kTapTicks && std::strlen(list) > 1;
      if (again) {
        ++tapIndex;
        // Wraps round: the fifth tap on "ABC2" gives 'A' again.
        if (list[tapIndex] == 0) tapIndex = 0;
      } else {
        // A refused tap leaves lastTapTicks unchanged.
        if (occupied && p == f.capacity - 1) continue;  // the field is full
        if (occupied) ++p;
        occupied = true;
        lastTap = k;
        tapIndex = 0;
      }
      f.DrawCell(p, list[tapIndex]);
      buf[p] = list[tapIndex];
      // Set on every accepted tap, so the window counts from the latest press rather than the
      // first.
      lastTapTicks = now;
    } else if (k == KeyLeft || k == KeyLeftFast || k == KeyDel) {
      if (!occupied && p > 0) --p;
      occupied = false;
      lastTap = KeyNone;
      f.ClearCell(p);
    } else if (k == KeyF4 && rows > 1) {
      f.Fill();
      p = 0;
      occupied = false;
      lastTap = KeyNone;
    } else if (k == KeyF4 && onF4 != nullptr) {
      f.Invert();
      SetNormalColours();
      SetNumericMode(0);
      onF4();
      SetNumericMode(1);
      SetInverseColours();
      f.Invert();
    } else if (k == KeyEnter || k == KeyEsc) {
      break;
    }
  }

  // After this, p is the index just past the last character.
  if (occupied) ++p;
  // p is at most capacity, which is at most n - 1, so the terminator stays inside buf.
  buf[k == KeyEnter ? p : 0] = 0;
  // The field is filled and redrawn in the inverse colours still set, so the inversion below
  // returns it to dark on light.
  f.Fill();
  if (rows == 1) {
    SetCursor(x, y);
    // A single row is redrawn as one run of text instead of cell by cell.
    PutString(buf);
  } else {
    f.DrawCells();
  }
  f.Invert();
  SetNormalColours();
  SetNumericMode(0);
  return k;
}

KeyCode EditUpperText(char* buf, int32_t x, int32_t y, int32_t n, EditF4Fn onF4) {
  // One row of n - 1 cells, each as wide as 'W'.
  return EditText(buf, x, y, n, n - 1, 1, static_cast<int32_t>(CharWidth('W')), TapTableUpper,
                  onF4);
}

KeyCode EditUpperGrid(char* buf, int32_t x, int32_t y, int32_t n, int32_t columns, int32_t rows) {
  return EditText(buf, x, y, n, columns, rows, static_cast<int32_t>(CharWidth('W')), TapTableUpper);
}

KeyCode EditFullText(char* buf, int32_t x, int32_t y, int32_t n) {
  return EditText(buf, x, y, n, n - 1, 1, static_cast<int32_t>(CharWidth('W')), TapTableFull);
}

KeyCode EditDigits(char* buf, int32_t x, int32_t y, int32_t n) {
  // The cap keeps the text within the 16-byte copy below.
  if (n > 16) n = 16;
  char previous[16];
  // snprintf cuts the copy at 15 characters, always with a terminator.
  std::snprintf(previous, sizeof previous, "%s", buf);
  KeyCode k =
      EditText(buf, x, y, n, n - 1, 1, static_cast<int32_t>(CharWidth('0')), TapTableDigits);
  // An empty result (from ESC or from deleting everything) is replaced by the old text, cut to n -
  // 1 characters, and drawn again because EditText left the field empty.
  if (buf[0] == 0 && n > 0) {
    std::snprintf(buf, static_cast<size_t>(n), "%s", previous);
    SetCursor(x, y);
    PutString(buf);
  }
  return k;
}

int32_t EditNumber(int32_t v, int32_t decimals, int32_t min, int32_t max, int32_t marker, int32_t x,
                   int32_t y) {
  // For -99 to 99 the field is 4 cells, and digits are accepted while typed < 2.
  int32_t w = FieldWidth(min, max);
  int32_t cell = static_cast<int32_t>(CharWidth('0'));
  int32_t height = static_cast<int32_t>(FontHeight());
  bool signKey = min < 0 && max > 0;

  SetNumericMode(1);
  if (signKey) SetSoftKeyText(4, TX_SIGN_KEY);
  HighlightText(x, y, w * cell + 1, height);
  SetInverseColours();

  int64_t m = 0;  // the magnitude typed so far; at most eight digits
  int32_t typed = 0;
  bool entered = false;
  // A range with no positive values starts negative, so typing 1 in -100 to 0 gives -1.
  int32_t sign = max > 0 ? 1 : -1;
  // The entry (blanks until a digit is typed) with the sign in the first cell, drawn as one run.
  // A number that fills the field (0.99 in four cells) keeps its leading digit: only a minus
  // takes that cell.
  auto show = [&] {
    char text[kFixedTextSize];
    if (entered) {
      FormatFixed(text, static_cast<int32_t>(m), decimals, min, max);
    } else {
      std::snprintf(text, sizeof text, "%*s", static_cast<int>(w), "");
    }
    // Taking the first cell for the minus turns "0.99" into "-.99".
    if (sign < 0) text[0] = '-';
    FillBox(x, y, w * cell, height, drawState.background);
    SetCursor(x, y);
    PutString(text);
  };
  show();

  int32_t result;
  for (;;) {
    // Digits come in from the right, so the cursor blinks on the last cell.
    BlinkUntilKey(x + (w - 1) * cell, y, cell, height);
    KeyCode k = ReadKeyCode();
    // FieldWidth is at most 10, so at most eight digits are typed and m stays within 32 bits.
    if (IsDigit(k) && typed < w - 2) {
      entered = true;
      // A leading zero marks the entry as typed but uses none of the digit allowance: 0, 0, 0, 1,
      // 2 gives 12.
      if (m != 0 || k != '0') {
        m = m * 10 + (k - '0');
        ++typed;
      }
      show();
    } else if (k == KeyLeft || k == KeyDel) {
      // Once a digit was typed, deleting them all leaves an entry of 0, not the marker.
      m /= 10;
      if (typed > 0) --typed;
      show();
    } else if (k == KeyF4 && signKey) {
      sign = -sign;
      show();
    } else if (k == KeyEnter) {
      // ENTER before any digit gives the marker, whatever the sign.
      result = entered ? sign * static_cast<int32_t>(m) : marker;
      break;
    } else if (k == KeyEsc) {
      // The old value then goes through the clamp below too: 500 with a maximum of 100 returns
      // 100.
      result = v;
      break;
    }
  }

  HighlightText(x, y, w * cell + 1, height);
  SetNormalColours();
  SetNumericMode(0);
  // The marker is returned unclamped, so the caller can tell it apart from a typed value.
  if (result == marker) return result;
  // For example 150 typed for the range 0-100 gives 100.
  return result < min ? min : result > max ? max : result;
}

int32_t EditNumber16(int32_t v, int32_t decimals, int32_t min, int32_t max, int32_t x, int32_t y) {
  // The 16-bit marker is what ENTER with nothing typed returns.
  return EditNumber(v, decimals, min, max, NoValue16, x, y);
}

int32_t EditNumber32(int32_t v, int32_t decimals, int32_t min, int32_t max, int32_t x, int32_t y) {
  return EditNumber(v, decimals, min, max, NoValue32, x, y);
}

void PrintValue16(int32_t value, int32_t decimals, int32_t min, int32_t max) {
  char text[kFixedTextSize];
  // The marker value formats as an empty string, so nothing is drawn.
  FormatValue16(text, value, decimals, min, max);
  PutString(text);
}

void PrintValue32(int32_t value, int32_t decimals, int32_t min, int32_t max) {
  char text[kFixedTextSize];
  FormatValue32(text, value, decimals, min, max);
  PutString(text);
}
