// The instrument's calendar: whole seconds since 2000-01-01 00:00:00 and the calendar fields.
#pragma once
#include <cstddef>
#include <cstdint>

struct DateFieldsRecord {
  int32_t year, month, day, hour, minute, second;
  uint32_t seconds;
};
// One set for the whole firmware: conversions read and write it; callers copy what they need.
extern DateFieldsRecord DateFields;

void DateToSeconds();   // calendar fields -> DateFields.seconds
void SecondsToDate();   // DateFields.seconds -> calendar fields
void ReadClock();       // the fields of SecondsCounter (a year past 2099 reads 2099-12-31 23:59:59)
void SetClock();        // SecondsCounter from the fields, then a 100 ms pause
void SetClockFromPc();  // the fields from the PC's local date and time, then SetClock

// Days in a month by the instrument's rule (every fourth year is a leap year, 2000-2099).
int32_t MonthLength(int32_t year, int32_t month);

void ResetClockFieldsState();

// The seconds value as dd/mm/yyyy-hh:mm:ss (through DateFields, which keeps its fields).
void FormatDateTime(uint32_t seconds, char* out, size_t size);
// Prints the seconds value as dd/mm/yyyy-hh:mm:ss at the text cursor.
void PrintDateTime(uint32_t seconds);
// The seconds value as dd/mm/yy-hh:mm, for a column too narrow for the whole form (the clock
// covers 2000-2099, so the year's last two digits name it).
void FormatShortDateTime(uint32_t seconds, char* out, size_t size);
