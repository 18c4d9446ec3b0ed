/*
 * Tests the text catalogue: fixed rows, appending to a TextBuffer, the length cut on one-line
 * reads, byte-wise reads of a page with its control bytes, and choosing the language column
 * through a referenced language value. The drawing test checks that the three put functions draw
 * the chosen language and leave the cursor where the text ends. Each test starts from
 * ResetAllState, so no language reference is set and texts read as English until a test sets one.
 */
#include "ui/catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/reset_all.h"
#include "host/screen_text.h"
#include "ui/font.h"
#include "ui/text.h"

namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  // Resetting before each test drops any language reference an earlier test left pointing into its
  // own locals.
  void SetUp() override { ResetAllState(); }
};

TEST_F(CatalogueTest, FixedRowsAndAppending) {
  EXPECT_STREQ(CurrentText(TX_EMPTY_TEXT), "");
  EXPECT_STREQ(CurrentText(TX_ONE_BLANK), " ");
  TextBuffer buffer = "VOLTAGE";
  AppendText(buffer, TX_EMPTY_TEXT);
  EXPECT_STREQ(buffer, "VOLTAGE");
  AppendText(buffer, TX_ONE_BLANK);
  EXPECT_STREQ(buffer, "VOLTAGE ");
  AppendText(buffer, TX_YES);
  EXPECT_STREQ(buffer, "VOLTAGE YES");
}

// GetText and AppendText both stop at 127 characters, so appending to a full buffer leaves its
// length at 127.
TEST_F(CatalogueTest, OneLineOperationsCutLongTextsToTheirBuffer) {
  ASSERT_GT(std::strlen(CurrentText(TX_INTERRUPTED_TEST_PAGE)),
            127u);  // a plain text only pages draw whole
  TextBuffer buffer;
  GetText(buffer, TX_INTERRUPTED_TEST_PAGE);
  EXPECT_EQ(std::strlen(buffer), 127u);
  EXPECT_EQ(std::string(buffer), std::string(CurrentText(TX_INTERRUPTED_TEST_PAGE), 127));
  AppendText(buffer, TX_YES);
  EXPECT_EQ(std::strlen(buffer), 127u);
}

TEST_F(CatalogueTest, TextByteReadsAPageWithItsMarkup) {
  const int32_t page = TX_ROW_050_TAB_035SINGLE_PAIR;
  const char* text = CurrentText(page);
  int markup = 0;
  int32_t i = 0;
  for (; text[i]; ++i) {
    EXPECT_EQ(TextByte(page, i), static_cast<uint8_t>(text[i])) << i;
    // Bytes 8 to 13 count as markup here; requiring at least one makes sure TextByte is checked on
    // control bytes, not just on plain letters.
    markup += text[i] >= 8 && text[i] <= 13;
  }
  EXPECT_GT(markup, 0);
  // TextByte gives 0 at the terminator, past the end, at a negative index and for the out-of-range
  // id kTextCount.
  EXPECT_EQ(TextByte(page, i), 0);
  EXPECT_EQ(TextByte(page, i + 1000), 0);
  EXPECT_EQ(TextByte(page, -1), 0);
  EXPECT_EQ(TextByte(kTextCount, 0), 0);
}

TEST_F(CatalogueTest, LanguageValueChoosesTheColumn) {
  struct Case {
    int32_t language, id;
    const char* text;
  };
  const Case cases[] = {
      {kLanguageEnglish, TX_YES, "YES"},
      {kLanguageGerman, TX_YES, "JA"},
      {kLanguageGerman, TX_NO_NAME, "kein_Name"},
      {kLanguageSlovak, TX_YES, "ANO"},
      {kLanguageSlovak, TX_NO, "NIE"},
      {300, TX_YES, "YES"},  // not a language: English
  };
  for (const Case& c : cases) {
    // The reference points into the cases array, which outlives every CurrentText call in the
    // loop.
    SetLanguageRef(&c.language);
    EXPECT_STREQ(CurrentText(c.id), c.text) << c.language << " " << c.id;
  }
}

TEST_F(CatalogueTest, EnglishUntilTheParameterTableLoads) {
  int32_t storedLanguage = kLanguageGerman;  // what the settings hold, not yet loaded
  EXPECT_STREQ(CurrentText(TX_YES), "YES");
  // CurrentText reads through the pointer on every call, so changing storedLanguage later switches
  // the text without setting the reference again.
  SetLanguageRef(&storedLanguage);
  EXPECT_STREQ(CurrentText(TX_YES), "JA");
  storedLanguage = kLanguageEnglish;  // the reference follows the parameter's value
  EXPECT_STREQ(CurrentText(TX_YES), "YES");
  storedLanguage = kLanguageGerman;
  // After the reset the reference is gone, so the text is English even though storedLanguage still
  // says German.
  ResetAllState();
  EXPECT_STREQ(CurrentText(TX_YES), "YES");
}

TEST_F(CatalogueTest, PutTextDrawsTheCurrentLanguage) {
  const int32_t german = kLanguageGerman;
  SetLanguageRef(&german);
  SetCursor(160, 30);
  PutTextCentred(TX_YES);
  const int32_t width = TextIdWidth(TX_YES);
  EXPECT_EQ(width, CharWidth('J') + CharWidth('A'));
  // Centring starts the text at x minus half its width and leaves the cursor at its end; for a
  // width of 20 it starts at 150 and ends at 170.
  EXPECT_EQ(textState.cursorX, static_cast<uint32_t>(160 - width / 2 + width));
  SetCursor(300, 60);
  PutTextRight(TX_YES);
  SetCursor(5, 90);
  PutText(TX_NO_NAME);
  std::string all;
  // VisibleTexts lists the drawn strings in drawing order, which is why centred, right-aligned and
  // plain output all show up.
  for (const VisibleText& t : VisibleTexts()) all += t.text + ";";
  EXPECT_EQ(all, "JA;JA;kein_Name;");
}

}  // namespace
