/*
 * Lets the user retype a shown date and time on the keypad, one part at a time. EditDateTime
 * splits the seconds value into fields through DateFields and runs EditDigitField over each part
 * at its column in dd/mm/yyyy-hh:mm:ss. It then checks the whole date and turns it back into
 * seconds. EditDigitField's two negative codes either keep one part unchanged or abandon the whole
 * edit.
 */
#include "ui/date_entry.h"

#include "host/clocks.h"
#include "host/key_queue.h"
#include "ui/catalogue.h"
#include "ui/clock.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {
// Both codes are negative, so they can never be confused with a typed value, which is never below
// 0.
constexpr int32_t kEscaped = -1;
constexpr int32_t kEnteredEarly = -2;
}  // namespace

int32_t EditDigitField(int32_t x, int32_t y, int32_t n) {
  int32_t w = static_cast<int32_t>(CharWidth('0'));
  int32_t h = static_cast<int32_t>(FontHeight());
  SetNumericMode(1);
  HighlightText(x, y, n * w, h);
  SetInverseColours();
  SetCursor(x, y);
  // Blanks the field so the digits typed so far show alone.
  PrintLcd("%*s", n, "");
  int32_t value = 0, typed = 0;
  KeyCode key = KeyNone;
  while (typed < n) {
    // The blinking cell is the next digit position, inset by one pixel on each side.
    BlinkUntilKey(x + typed * w + 1, y + 1, w - 2, h - 2);
    key = ReadKeyCode();
    if (key >= '0' && key <= '9') {
      ++typed;
      // Other keys are ignored. Typing 0 and then 7 gives 7, printed as "07" because the printed
      // width follows the count of typed digits.
      value = value * 10 + (key - '0');
      SetCursor(x, y);
      PrintLcd("%0*d", typed, value);
    } else if (key == KeyEnter || key == KeyEsc) {
      break;
    }
  }
  HighlightText(x, y, n * w, h);
  SetNormalColours();
  SetNumericMode(0);
  // ESC or ENTER after some digits still throws those digits away.
  if (key == KeyEsc) return kEscaped;
  if (key == KeyEnter) return kEnteredEarly;
  return value;
}

int64_t EditDateTime(int32_t x, int32_t y, uint32_t s) {
  DateFields.seconds = s;
  SecondsToDate();
  int32_t w = static_cast<int32_t>(CharWidth('0'));
  struct Part {
    int32_t column, digits;
    int32_t* value;
  };
  int32_t day = DateFields.day, month = DateFields.month, year = DateFields.year;
  int32_t hour = DateFields.hour, minute = DateFields.minute, second = DateFields.second;
  // Columns are counted in widths of '0' and match the positions of the parts in
  // dd/mm/yyyy-hh:mm:ss.
  const Part parts[] = {{0, 2, &day},   {3, 2, &month},   {6, 4, &year},
                        {11, 2, &hour}, {14, 2, &minute}, {17, 2, &second}};
  for (const Part& part : parts) {
    int32_t px = x + part.column * w;
    int32_t v = EditDigitField(px, y, part.digits);
    if (v == kEscaped) return -1;
    if (v == kEnteredEarly) {
      SetCursor(px, y);
      // The field was blanked while editing, so the old value has to be drawn again.
      PrintLcd("%0*d", part.digits, *part.value);  // the part keeps its old value
    } else {
      *part.value = v;
    }
  }
  // Four typed digits allow years 0000-9999 and any day number, so both are checked here. The time
  // parts are never negative, so they only need upper bounds.
  bool valid = year >= 2000 && year < 2100 && month >= 1 && month <= 12 && day >= 1 &&
               day <= MonthLength(year, month) && hour <= 23 && minute <= 59 && second <= 59;
  if (!valid) {
    SetCursor(x, y);
    PutText(TX_INVALID_TIME);
    SleepMs(2000);
    return -1;
  }
  DateFields = {year, month, day, hour, minute, second, 0};
  DateToSeconds();
  // The result is int64_t so that -1 stays apart from every uint32_t seconds value.
  return DateFields.seconds;
}
