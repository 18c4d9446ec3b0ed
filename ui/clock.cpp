/*
 * Converts between the shared DateFields calendar fields and whole seconds since 2000-01-01
 * 00:00:00, reads and sets the seconds counter through those fields, and formats seconds values as
 * text. Every conversion works in place on DateFields, so formatting or ReadClock overwrites any
 * fields a caller left there, and SetClock needs the fields filled first. Every year divisible by
 * four counts as a leap year, which matches the Gregorian calendar throughout 2000-2099.
 */
#include "ui/clock.h"

#include <cstdio>
#include <cstring>

#include "host/clocks.h"
#include "host/platform.h"
#include "ui/text.h"

DateFieldsRecord DateFields;

int32_t MonthLength(int32_t year, int32_t month) {
  if (month == 2) return year % 4 == 0 ? 29 : 28;
  // Months after July are shifted by one so that the odd months up to July and the even months
  // from August get 31 days: August becomes 9, which gives 31, and September becomes 10, which
  // gives 30.
  int32_t m = month <= 7 ? month : month + 1;
  return 30 + m % 2;
}

void DateToSeconds() {
  DateFieldsRecord& d = DateFields;
  int32_t a = d.year - 2000;
  int32_t m = d.month;
  // Together with the next line, a / 4 counts the leap days before the year: for a = 1 it is 0,
  // and the next line adds 2000's leap day.
  int32_t days = 365 * a + a / 4 + 30 * (m - 1) + d.day - 1;
  if (a % 4 != 0) days += 1;  // the leap day of the cycle's first year lies before
  // Adds one day for each 31-day month before m. For m = 9 this is 10 / 2 = 5, for January, March,
  // May, July and August.
  days += (m <= 8 ? m : m + 1) / 2;
  // February is 1 day short of 30 in a leap year and 2 days short otherwise. For example
  // 2004-03-01 gives a = 4, 1460 + 1 + 60 + 0 = 1521, then + 1 for the 31-day January, then - 1,
  // which is 1521.
  if (m > 2) days -= a % 4 == 0 ? 1 : 2;
  // The largest value, 2099-12-31 23:59:59, is 3155759999, which still fits in uint32_t.
  d.seconds = static_cast<uint32_t>(days) * 86400u + static_cast<uint32_t>(d.hour) * 3600u +
              static_cast<uint32_t>(d.minute) * 60u + static_cast<uint32_t>(d.second);
}

void SecondsToDate() {
  DateFieldsRecord& d = DateFields;
  uint32_t s = d.seconds;
  uint32_t days = s / 86400;
  // 1461 days make one four-year cycle whose first year is the 366-day leap year.
  int32_t year = static_cast<int32_t>(4 * (days / 1461));
  uint32_t n = days % 1461;
  // Past the leap year, removing its extra day leaves 365-day years: n = 366 gives one more year
  // and day 0, so 1 January.
  if (n > 365) {
    year += static_cast<int32_t>((n - 1) / 365);
    n = (n - 1) % 365;
  }
  year += 2000;
  int32_t month = 1;
  // The month < 12 bound lets December take whatever days remain.
  while (month < 12 && n >= static_cast<uint32_t>(MonthLength(year, month))) {
    n -= static_cast<uint32_t>(MonthLength(year, month));
    month += 1;
  }
  d.year = year;
  d.month = month;
  d.day = static_cast<int32_t>(n) + 1;
  d.hour = static_cast<int32_t>(s % 86400 / 3600);
  d.minute = static_cast<int32_t>(s % 3600 / 60);
  d.second = static_cast<int32_t>(s % 60);
}

void ReadClock() {
  DateFields.seconds = GetSecondsCounter();
  SecondsToDate();
  // A counter past 2099 shows the fields as the last second of the range but keeps the raw count
  // in seconds, so the two no longer match.
  if (DateFields.year > 2099) {
    uint32_t kept = DateFields.seconds;
    DateFields = {2099, 12, 31, 23, 59, 59, kept};
  }
}

void SetClock() {
  DateToSeconds();
  SetSecondsCounter(DateFields.seconds);
  SleepMs(100);
}

void SetClockFromPc() {
  LocalDateTime t = CurrentPlatform().LocalTime();
  // The clock covers 2000-2099; a PC date outside it starts the clock at the nearest end.
  if (t.year < 2000) t = {2000, 1, 1, 0, 0, 0};
  if (t.year > 2099) t = {2099, 12, 31, 23, 59, 59};
  // The fields are copied one by one, and SetClock then turns them into the counter value.
  DateFields.year = t.year;
  DateFields.month = t.month;
  DateFields.day = t.day;
  DateFields.hour = t.hour;
  DateFields.minute = t.minute;
  DateFields.second = t.second;
  SetClock();
}

void ResetClockFieldsState() {
  // Seconds 0 is the same instant as these fields, so the record starts out consistent.
  DateFields = {2000, 1, 1, 0, 0, 0, 0};
}

namespace {
// Writes value as exactly `digits` decimal digits; false when it does not fit.
bool PutDigits(char*& out, int32_t value, int digits) {
  if (value < 0) return false;
  // Writes digits from right to left. Anything left in value means the number had more digits than
  // the field: 12345 in 4 digits leaves 1 and gives false.
  for (int i = digits - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
  out += digits;
  return value == 0;
}
}  // namespace

void FormatDateTime(uint32_t seconds, char* out, size_t size) {
  DateFields.seconds = seconds;
  SecondsToDate();
  // The common case by hand (the status line formats it every second); printf for the rest.
  char text[20];
  char* p = text;
  // The separator assignments always give a nonzero character, so the chain only stops at a field
  // that does not fit.
  const bool fits =
      PutDigits(p, DateFields.day, 2) && (*p++ = '/') && PutDigits(p, DateFields.month, 2) &&
      (*p++ = '/') && PutDigits(p, DateFields.year, 4) && (*p++ = '-') &&
      PutDigits(p, DateFields.hour, 2) && (*p++ = ':') && PutDigits(p, DateFields.minute, 2) &&
      (*p++ = ':') && PutDigits(p, DateFields.second, 2);
  // text holds the 19 characters plus the terminator; a smaller out, or a field that did not fit,
  // goes through snprintf, which cuts the text and terminates it.
  if (fits && size >= sizeof text) {
    *p = 0;
    std::memcpy(out, text, sizeof text);
    return;
  }
  std::snprintf(out, size, "%02d/%02d/%04d-%02d:%02d:%02d", DateFields.day, DateFields.month,
                DateFields.year, DateFields.hour, DateFields.minute, DateFields.second);
}

void FormatShortDateTime(uint32_t seconds, char* out, size_t size) {
  DateFields.seconds = seconds;
  SecondsToDate();
  // Only the last two digits of the year are printed, which is enough within 2000-2099.
  std::snprintf(out, size, "%02d/%02d/%02d-%02d:%02d", DateFields.day, DateFields.month,
                DateFields.year % 100, DateFields.hour, DateFields.minute);
}

void PrintDateTime(uint32_t seconds) {
  char text[kPrintLcdBufferSize];
  FormatDateTime(seconds, text, sizeof text);
  PutString(text);
}
