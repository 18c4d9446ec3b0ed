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
  void SetUp() override { ResetAllState(); }
};

TEST_F(CatalogueTest, FixedRowsAndAppending) {
  EXPECT_STREQ(CurrentText(0), "");
  EXPECT_STREQ(CurrentText(1), " ");
  TextBuffer buffer = "VOLTAGE";
  AppendText(buffer, 0);
  EXPECT_STREQ(buffer, "VOLTAGE");
  AppendText(buffer, 1);
  EXPECT_STREQ(buffer, "VOLTAGE ");
  AppendText(buffer, 282);
  EXPECT_STREQ(buffer, "VOLTAGE YES");
}

TEST_F(CatalogueTest, OneLineOperationsCutLongTextsToTheirBuffer) {
  ASSERT_GT(std::strlen(CurrentText(290)), 127u);  // a plain text only pages draw whole
  TextBuffer buffer;
  GetText(buffer, 290);
  EXPECT_EQ(std::strlen(buffer), 127u);
  EXPECT_EQ(std::string(buffer), std::string(CurrentText(290), 127));
  AppendText(buffer, 282);
  EXPECT_EQ(std::strlen(buffer), 127u);
}

TEST_F(CatalogueTest, TextByteReadsAPageWithItsMarkup) {
  const int32_t page = 587;
  const char* text = CurrentText(page);
  int markup = 0;
  int32_t i = 0;
  for (; text[i]; ++i) {
    EXPECT_EQ(TextByte(page, i), static_cast<uint8_t>(text[i])) << i;
    markup += text[i] >= 8 && text[i] <= 13;
  }
  EXPECT_GT(markup, 0);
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
      {kLanguageEnglish, 282, "YES"},      {kLanguageGerman, 282, "JA"},
      {kLanguageGerman, 269, "kein_Name"}, {kLanguageSlovak, 282, "ANO"},
      {kLanguageSlovak, 283, "NIE"},       {300, 282, "YES"},  // not a language: English
  };
  for (const Case& c : cases) {
    SetLanguageRef(&c.language);
    EXPECT_STREQ(CurrentText(c.id), c.text) << c.language << " " << c.id;
  }
}

TEST_F(CatalogueTest, EnglishUntilTheParameterTableLoads) {
  int32_t storedLanguage = kLanguageGerman;  // what the settings hold, not yet loaded
  EXPECT_STREQ(CurrentText(282), "YES");
  SetLanguageRef(&storedLanguage);
  EXPECT_STREQ(CurrentText(282), "JA");
  storedLanguage = kLanguageEnglish;  // the reference follows the parameter's value
  EXPECT_STREQ(CurrentText(282), "YES");
  storedLanguage = kLanguageGerman;
  ResetAllState();
  EXPECT_STREQ(CurrentText(282), "YES");
}

TEST_F(CatalogueTest, PutTextDrawsTheCurrentLanguage) {
  const int32_t german = kLanguageGerman;
  SetLanguageRef(&german);
  SetCursor(160, 30);
  PutTextCentred(282);
  const int32_t width = TextIdWidth(282);
  EXPECT_EQ(width, CharWidth('J') + CharWidth('A'));
  EXPECT_EQ(textState.cursorX, static_cast<uint32_t>(160 - width / 2 + width));
  SetCursor(300, 60);
  PutTextRight(282);
  SetCursor(5, 90);
  PutText(269);
  std::string all;
  for (const VisibleText& t : VisibleTexts()) all += t.text + ";";
  EXPECT_EQ(all, "JA;JA;kein_Name;");
}

}  // namespace
