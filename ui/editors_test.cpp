/*
 * Tests the editors on the host. Key presses are scheduled at instrument times before each call,
 * and the test then checks the returned key, the buffer, that numeric mode is off again, and the
 * texts left on the screen. Spaced puts presses 200 ms apart, well inside the 700 ms tap window,
 * so a repeated key steps through its letters. Table-driven tests run SetUp and TearDown around
 * each case so every case starts from a fresh host.
 */
#include "ui/editors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/screen_text.h"
#include "tests/support/host_fixture.h"

namespace {

// Key buttons of the digit keys (0-9) and of the keys the editors use.
constexpr int kDigitKey[10] = {14, 1, 2, 3, 5, 6, 7, 9, 10, 11};

// A key press at an instrument time in ms from the start of the edit.
using Press = std::pair<uint64_t, int>;

class EditorTest : public HostFixture {
 protected:
  // Presses each key at its time, 200 ms after the previous one when no time is given.
  void Schedule(const std::vector<Press>& presses) {
    // Each pair is handed to PressAt as (time, key); Spaced supplies the times.
    for (const Press& p : presses) PressAt(p.first, p.second);
  }
  // Three keys from the default start land at 100, 300 and 500 ms.
  static std::vector<Press> Spaced(const std::vector<int>& keys, uint64_t start = 100) {
    std::vector<Press> presses;
    for (int k : keys) {
      presses.push_back({start, k});
      start += 200;
    }
    return presses;
  }
  // Each visible text ends with "|", so a search such as " 1.2|" matches the end of a whole text.
  static std::string Visible() {
    std::string all;
    for (const VisibleText& t : VisibleTexts()) all += t.text + "|";
    return all;
  }
};

TEST_F(EditorTest, MultiTapStepsThroughTheKeysLetters) {
  struct Case {
    const char* what;
    std::vector<Press> presses;
    const char* start;
    int32_t size;
    const char* result;
    KeyCode key;
  };
  const int two = kDigitKey[2];
  // Traces: "ABC2" gives 2 on the fourth tap and wraps to A on the fifth. Presses exactly 700 ms
  // apart fall outside the window (AA), and 500 ms apart inside it (B). Key 1 lists only "1", so
  // each press takes a new cell. Size 9 gives capacity 8, so "ABCDEFGH" is full. DEL after a tap
  // clears the cell, and the next tap starts over on it as 'A'.
  const Case cases[] = {
      {"three taps", Spaced({two, two, two, KiEnter}), "", 16, "C", KeyEnter},
      {"four taps", Spaced({two, two, two, two, KiEnter}), "", 16, "2", KeyEnter},
      {"five taps", Spaced({two, two, two, two, two, KiEnter}), "", 16, "A", KeyEnter},
      {"a pause of 700 ms", {{100, two}, {800, two}, {1000, KiEnter}}, "", 16, "AA", KeyEnter},
      {"a pause below 700 ms", {{100, two}, {600, two}, {1000, KiEnter}}, "", 16, "B", KeyEnter},
      {"one-character list", Spaced({kDigitKey[1], kDigitKey[1], KiEnter}), "", 16, "11", KeyEnter},
      {"other key, new cell", Spaced({two, kDigitKey[3], kDigitKey[3], KiEnter}), "", 16, "AE",
       KeyEnter},
      {"appends to the text", Spaced({kDigitKey[0], kDigitKey[0], KiEnter}), "AB", 16, "AB ",
       KeyEnter},
      {"full field refuses", Spaced({kDigitKey[3], KiEnter}), "ABCDEFGH", 9, "ABCDEFGH", KeyEnter},
      {"DEL deletes the last", Spaced({KiDel, KiEnter}), "ABCDEFGH", 9, "ABCDEFG", KeyEnter},
      {"DEL then a letter", Spaced({KiDel, kDigitKey[9], KiEnter}), "ABCDEFGH", 9, "ABCDEFGW",
       KeyEnter},
      {"ENTER cuts at the cursor", Spaced({KiDel, KiDel, KiEnter}), "ABCD", 16, "AB", KeyEnter},
      {"a quick tap after DEL starts over", Spaced({two, KiDel, two, KiEnter}), "", 16, "A",
       KeyEnter},
      {"ESC empties", Spaced({two, KiEsc}), "OLD", 16, "", KeyEsc},
      {"F4 does nothing in one row", Spaced({KiF4, two, KiEnter}), "X", 16, "XA", KeyEnter},
  };
  for (const Case& c : cases) {
    SetUp();
    char buf[16];
    std::strcpy(buf, c.start);
    Schedule(c.presses);
    // EditUpperText gives a row of size - 1 cells, so the size limits the field independently of
    // buf's 16 bytes.
    EXPECT_EQ(EditUpperText(buf, 20, 60, c.size), c.key) << c.what;
    EXPECT_STREQ(buf, c.result) << c.what;
    EXPECT_FALSE(NumericMode()) << c.what;
    TearDown();
  }
}

TEST_F(EditorTest, TheTapWindowIs700Milliseconds) {
  // A second press of the same key below 700 ms takes the next letter, from 700 ms on a new cell.
  const int two = kDigitKey[2];
  // Gaps from 600 to 800 ms in 10 ms steps; 700 itself already counts as a new cell.
  for (uint64_t gap = 600; gap <= 800; gap += 10) {
    SetUp();
    char buf[16] = "";
    Schedule({{100, two}, {100 + gap, two}, {1500, KiEnter}});
    EditUpperText(buf, 20, 60, 16);
    EXPECT_STREQ(buf, gap < 700 ? "B" : "AA") << gap;
    TearDown();
  }
}

TEST_F(EditorTest, FullTextAndDigitTables) {
  char buf[16] = "";
  Schedule(Spaced({kDigitKey[0], kDigitKey[0], kDigitKey[0], kDigitKey[8], kDigitKey[8],
                   kDigitKey[8], kDigitKey[8], kDigitKey[8], kDigitKey[8], kDigitKey[8],
                   kDigitKey[8], kDigitKey[8], kDigitKey[8], KiEnter}));
  EXPECT_EQ(EditFullText(buf, 10, 60, 16), KeyEnter);
  EXPECT_STREQ(buf, "-\"");  // 0: zero, blank, hyphen; 8 ends with a double quote

  std::strcpy(buf, "12");
  // The digits table has one character per key, so two presses of 2 append two cells: "12" becomes
  // "1222".
  Schedule(Spaced({kDigitKey[2], kDigitKey[2], KiEnter}, 5000));
  EXPECT_EQ(EditDigits(buf, 10, 60, 8), KeyEnter);
  EXPECT_STREQ(buf, "1222");
}

TEST_F(EditorTest, DigitsEditorPutsTheOldTextBackWhenNothingIsLeft) {
  char buf[16] = "4711";
  // ESC empties the text; the editor puts "4711" back and draws it again, which the Visible check
  // sees.
  Schedule(Spaced({kDigitKey[5], KiEsc}));
  EXPECT_EQ(EditDigits(buf, 10, 60, 8), KeyEsc);
  EXPECT_STREQ(buf, "4711");
  EXPECT_NE(Visible().find("4711"), std::string::npos);

  // Four deletions leave nothing, so ENTER still ends with the old text.
  Schedule(Spaced({KiDel, KiDel, KiDel, KiDel, KiEnter}, 3000));
  EXPECT_EQ(EditDigits(buf, 10, 60, 8), KeyEnter);
  EXPECT_STREQ(buf, "4711");
}

TEST_F(EditorTest, GridEditorClearsOnF4AndWrapsCells) {
  char buf[32] = "HELLO";
  // 4 x 2 cells with n = 32 gives capacity min(31, 8) = 8.
  Schedule(Spaced({KiF4, kDigitKey[3], KiEnter}));
  EXPECT_EQ(EditUpperGrid(buf, 10, 60, 32, 4, 2), KeyEnter);
  EXPECT_STREQ(buf, "D");

  std::strcpy(buf, "ABCDEFG");
  // Seven letters leave the cursor on cell 7, the last one: W fills it and the following P finds
  // the field full.
  Schedule(Spaced({kDigitKey[9], kDigitKey[7], KiEnter}, 3000));
  EXPECT_EQ(EditUpperGrid(buf, 10, 60, 32, 4, 2), KeyEnter);
  EXPECT_STREQ(buf, "ABCDEFGW");  // the eighth cell is the last: P is refused
}

// EditF4Fn is a plain function pointer with no context, so the callback reports through globals.
int f4Runs;
bool numericDuringF4;
void NoteF4() {
  ++f4Runs;
  numericDuringF4 = NumericMode();
}
// F4 runs what the caller gives with the digits off, and typing goes on after it; the next editor
// without one ignores F4.
TEST_F(EditorTest, F4RunsWhatTheCallerGivesWithDigitsOff) {
  f4Runs = 0;
  numericDuringF4 = true;
  char buf[16] = "";
  // The two presses of 2 are 400 ms apart, with F4 between them, so they fall inside one tap
  // window.
  Schedule(Spaced({kDigitKey[2], KiF4, kDigitKey[2], KiEnter}));
  EXPECT_EQ(EditUpperText(buf, 20, 60, 16, NoteF4), KeyEnter);
  EXPECT_EQ(f4Runs, 1);
  EXPECT_FALSE(numericDuringF4);
  EXPECT_STREQ(buf, "B");  // the first tap is still within 700 ms: the next 2 steps on

  std::strcpy(buf, "");
  // Without a callback F4 is ignored, so f4Runs stays at 1.
  Schedule(Spaced({kDigitKey[2], KiF4, KiEnter}));
  EXPECT_EQ(EditUpperText(buf, 20, 60, 16), KeyEnter);
  EXPECT_EQ(f4Runs, 1);
  EXPECT_STREQ(buf, "A");
}

TEST_F(EditorTest, EditNumberTypesSignsAndLimits) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int32_t v, decimals, min, max, result;
  };
  const int one = kDigitKey[1], two = kDigitKey[2], five = kDigitKey[5], zero = kDigitKey[0];
  // For -99 to 99 the field is 4 cells, so only two digits are taken. For 0-100 it is 5 cells and
  // three digits are allowed, so 150 is typed and then clamped to 100. A maximum of 0 makes the
  // entry negative from the start.
  const Case cases[] = {
      {"sign key", {one, two, KiF4, KiEnter}, 5, 1, -99, 99, -12},
      {"third digit ignored", {one, two, kDigitKey[3], KiEnter}, 5, 1, -99, 99, 12},
      {"clamped", {one, five, zero, KiEnter}, 5, 0, 0, 100, 100},
      {"nothing typed", {KiEnter}, 5, 0, 0, 100, NoValue16},
      {"leading zero", {zero, KiEnter}, 5, 0, 0, 100, 0},
      {"leading zeros use no digit", {zero, zero, zero, one, two, KiEnter}, 5, 0, 0, 999, 12},
      {"DEL", {one, two, KiDel, KiEnter}, 5, 0, 0, 999, 1},
      {"ESC gives the old value, clamped", {one, KiEsc}, 500, 0, 0, 100, 100},
      {"no sign key without negatives", {one, KiF4, KiEnter}, 5, 0, 0, 100, 1},
      {"only negatives", {one, KiEnter}, 5, 0, -100, 0, -1},
      {"clamped below", {five, KiEnter}, 5, 0, 10, 100, 10},
  };
  for (const Case& c : cases) {
    SetUp();
    Schedule(Spaced(c.keys));
    // Every call uses the 16-bit marker and draws at (100, 60).
    EXPECT_EQ(EditNumber16(c.v, c.decimals, c.min, c.max, 100, 60), c.result) << c.what;
    EXPECT_FALSE(NumericMode());
    TearDown();
  }
}

TEST_F(EditorTest, EditNumberShowsTheFixedPointEntry) {
  const int one = kDigitKey[1], two = kDigitKey[2];
  Schedule(Spaced({one, two, KiEnter}));
  // One decimal in a 4-cell field shows 12 as " 1.2".
  EXPECT_EQ(EditNumber16(0, 1, -99, 99, 100, 60), 12);
  EXPECT_NE(Visible().find(" 1.2|"), std::string::npos) << Visible();
  // The sign soft key is offered because the range holds both signs.
  EXPECT_NE(Visible().find("+/-"), std::string::npos) << Visible();

  Schedule(Spaced({one, two, KiF4, KiEnter}));
  EXPECT_EQ(EditNumber16(0, 1, -99, 99, 100, 60), -12);
  EXPECT_NE(Visible().find("-1.2|"), std::string::npos) << Visible();
}

TEST_F(EditorTest, ANumberFillingTheFieldKeepsItsFirstDigit) {
  // 0.00 to 0.99 takes four cells, the first one the leading zero; a minus takes its place.
  struct Case {
    int32_t min;
    bool minus;
    const char* shown;
    int32_t result;
  };
  const int nine = kDigitKey[9];
  // Two decimals with a maximum of 99 give a 4-cell field, so only two digits are taken; 99 shows
  // as "0.99", or as "-.99" once the minus replaces the zero.
  for (Case c : {Case{0, false, "0.99|", 99}, Case{-99, true, "-.99|", -99}}) {
    SetUp();
    std::vector<int> keys = {nine, nine};
    if (c.minus) keys.push_back(KiF4);
    keys.push_back(KiEnter);
    Schedule(Spaced(keys));
    EXPECT_EQ(EditNumber16(0, 2, c.min, 99, 100, 60), c.result);
    EXPECT_NE(Visible().find(c.shown), std::string::npos) << Visible();
    TearDown();
  }
}

}  // namespace
