#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "host/key_queue.h"
#include "host/lcd.h"
#include "host/screen_text.h"
#include "tests/support/all_state_reset_fixture.h"
#include "ui/catalogue.h"
#include "ui/clock.h"
#include "ui/date_entry.h"
#include "ui/font.h"
#include "ui/pixel.h"
#include "ui/text.h"

namespace {

class DialogTest : public AllStateResetFixture {
 protected:
  void SetUp() override {
    AllStateResetFixture::SetUp();
    SelectFont(2);
  }
  static bool Visible(const char* text) {
    for (const VisibleText& t : VisibleTexts())
      if (t.text.find(text) != std::string::npos) return true;
    return false;
  }
  // Types the digits of s at 100 ms steps from now on; '.' stands for ENTER, 'x' for ESC.
  void Type(const char* keys) {
    uint64_t at = 100;
    for (const char* k = keys; *k; ++k, at += 100) {
      int key = *k == '.' ? 12 : *k == 'x' ? 8 : KeyForCharacter(static_cast<uint8_t>(*k));
      PressAt(at, key);
    }
  }
};

TEST_F(DialogTest, AskConfirmIgnoresEscAndAnswersNoToThePowerKey) {
  PressAt(100, KiEsc);  // ESC: ignored
  At(200, [] {
    EXPECT_TRUE(Visible("EMPTY"));
    EXPECT_TRUE(Visible("YES"));
    EXPECT_TRUE(Visible("NO"));
  });
  PressAt(300, KiF4);  // F4
  EXPECT_EQ(AskConfirm(TX_EMPTY, TX_DELETE_ALL_SETUPS_CONFIRM), 0);
  PressAt(100, KiF3);
  EXPECT_EQ(AskConfirm(TX_EMPTY, TX_DELETE_ALL_SETUPS_CONFIRM), 1);
  PressAt(100, KiEsc);
  PressAt(200, KiPower);  // the power key
  EXPECT_EQ(AskConfirm(TX_EMPTY, TX_DELETE_ALL_SETUPS_CONFIRM), 0);
}

TEST_F(DialogTest, ShowMessageWaitsForEscAndPageZeroDrawsNothing) {
  std::vector<int32_t> before(std::begin(lcd.frame), std::end(lcd.frame));
  uint64_t start = platform.Now();
  ShowMessage(TX_SETUP_TIME, 0);
  EXPECT_EQ(platform.Now(), start);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), std::begin(lcd.frame)));

  PressAt(100, KiEnter);
  PressAt(200, KiPower);  // ignored, like every key but ESC
  PressAt(300, KiEsc);
  ShowMessage(TX_UNDER_CONSTRUCTION_PAGE, TX_UNDER_CONSTRUCTION_PAGE);
  EXPECT_GE(platform.Now() - start, 300u);
  EXPECT_TRUE(Visible("UNDER CONSTRUCTION"));
}

TEST_F(DialogTest, PrintDateTimeOfZero) {
  SetCursor(0, 50);
  PrintDateTime(0);
  EXPECT_TRUE(Visible("01/01/2000-00:00:00"));
}

TEST_F(DialogTest, EditDateTime) {
  DateFields = {2023, 6, 15, 10, 20, 30, 0};
  DateToSeconds();
  const uint32_t june = DateFields.seconds;
  struct Case {
    const char* keys;
    int64_t expected;  // -2: the seconds of the date in `date`
    const char* date;
  };
  const Case cases[] = {
      {"......", june, nullptr},                   // ENTER on every part keeps all
      {"7......", june, nullptr},                  // one digit then ENTER keeps the day
      {"..x", -1, nullptr},                        // ESC on any part
      {"3104....", -1, nullptr},                   // 31/04 is refused
      {"29022024...", -2, "2024-02-29 10:20:30"},  // a leap day
      {"29022023...", -1, nullptr},
      {"010120991259.", -2, "2099-01-01 12:59:30"},  // late dates do not overflow
  };
  for (const Case& c : cases) {
    Type(c.keys);
    int64_t got = EditDateTime(10, 100, june);
    int64_t expected = c.expected;
    if (expected == -2) {
      int y, mo, d, h, mi, s;
      std::sscanf(c.date, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
      DateFields = {y, mo, d, h, mi, s, 0};
      DateToSeconds();
      expected = DateFields.seconds;
    }
    EXPECT_EQ(got, expected) << c.keys;
    EXPECT_FALSE(NumericMode()) << c.keys;
    while (keyQueue.readIndex != keyQueue.writeIndex) ReadKeyIndex();
  }
  // A refused date shows the notice for two seconds.
  Type("3104....");
  uint64_t start = platform.Now();
  // Every key read pumps the messages a few times, so the firmware runs a little behind fast
  // typing.
  At(2500, [] { EXPECT_TRUE(Visible("** INVALID TIME **")); });
  EXPECT_EQ(EditDateTime(10, 100, june), -1);
  EXPECT_GE(platform.Now() - start, 2000u);
}

}  // namespace
