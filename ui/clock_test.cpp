/*
 * Checks the clock conversions against the std::chrono calendar in both directions for every day
 * from 2000 to 2099. It also checks a few day counts by hand, and checks FormatDateTime's text,
 * the DateFields it leaves behind and how it cuts the text in a short buffer.
 */
#include "ui/clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;

TEST(ClockTest, ConversionsAgreeWithTheCalendarForEveryDayOfTheCentury) {
  const sys_days epoch = year{2000} / January / 1;
  for (sys_days day = epoch; day <= sys_days{year{2099} / December / 31}; day += days{1}) {
    year_month_day ymd{day};
    // Each day is tested at 13:01:01, so the time part adds 46861 seconds to the day's start.
    uint32_t expected = static_cast<uint32_t>((day - epoch).count()) * 86400u + 3600u * 13 + 61;
    DateFields = {
        int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), 13, 1, 1, 0};
    DateToSeconds();
    ASSERT_EQ(DateFields.seconds, expected)
        << int(ymd.year()) << "-" << unsigned(ymd.month()) << "-" << unsigned(ymd.day());
    // Zeroing every field means SecondsToDate has to fill each one itself.
    DateFields = {0, 0, 0, 0, 0, 0, expected};
    SecondsToDate();
    ASSERT_EQ(DateFields.year, int(ymd.year()));
    ASSERT_EQ(DateFields.month, int(unsigned(ymd.month())));
    ASSERT_EQ(DateFields.day, int(unsigned(ymd.day())));
    ASSERT_EQ(DateFields.hour, 13);
    ASSERT_EQ(DateFields.minute, 1);
    ASSERT_EQ(DateFields.second, 1);
  }
}

TEST(ClockTest, KnownDays) {
  struct Case {
    int year, month, day;
    uint32_t days;
  };
  for (Case c :
       {Case{2000, 1, 1, 0}, Case{2000, 3, 1, 60}, Case{2001, 1, 1, 366}, Case{2004, 3, 1, 1521}}) {
    DateFields = {c.year, c.month, c.day, 0, 0, 0, 0};
    DateToSeconds();
    EXPECT_EQ(DateFields.seconds, c.days * 86400u) << c.year << "-" << c.month;
  }
}

TEST(ClockTest, DateTimeTextAndItsFields) {
  struct Case {
    uint32_t seconds;
    const char* text;
  };
  // 5097600 is 59 whole days, which gives 29 February; 3155759999 is 36525 days less one second,
  // which is the last second of the range.
  const Case cases[] = {{0, "01/01/2000-00:00:00"},
                        {86399, "01/01/2000-23:59:59"},
                        {5097600, "29/02/2000-00:00:00"},
                        {1234567890, "13/02/2039-23:31:30"},
                        {3155759999u, "31/12/2099-23:59:59"}};
  for (const Case& c : cases) {
    char text[32];
    FormatDateTime(c.seconds, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.seconds;
    EXPECT_EQ(DateFields.seconds, c.seconds) << "the fields are the ones of the text";
  }
  char small[8];
  FormatDateTime(0, small, sizeof small);
  // With 8 bytes, snprintf keeps 7 characters and the terminator.
  EXPECT_STREQ(small, "01/01/2") << "a short buffer gets the text cut, terminated";
}

}  // namespace
