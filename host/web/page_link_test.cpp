/*
 * Checks the link helpers against fixed inputs and outputs: parsing a URL fragment into its keys,
 * lang and line, reading link keys as a restricted key script, turning a logged key sequence back
 * into link keys, percent-encoding fragment values, and mapping a browser language tag to a
 * primary language id. The round trips show that what LinkKeys and EncodeFragmentValue write,
 * ParseLinkKeys and ParsePageFragment read back unchanged.
 */
#include "host/web/page_link.h"

#include <gtest/gtest.h>

#include "host/keys.h"
#include "host/web/page_locale.h"

namespace {

TEST(PageLinkTest, FragmentPartsAreReadAndDecoded) {
  struct Case {
    const char* fragment;
    const char* keys;
    const char* lang;
    // Defaults to empty so that cases without a line part can leave it out.
    const char* line = "";
  };
  const Case cases[] = {
      {"#line=insulation-fault&keys=power", "power", "", "insulation-fault"},
      {"lang=de&line=a%20b", "", "de", "a b"},
      {"#keys=power,wait:2s,down,enter", "power,wait:2s,down,enter", ""},
      {"#lang=de", "", "de"},
      {"lang=ru&keys=power", "power", "ru"},
      {"#keys=expect:%22MAIN%20MENU%22&x=1", "expect:\"MAIN MENU\"", ""},
      {"#keys=a%G1%4", "a%G1%4", ""},  // a '%' without two hex digits stays
      {"#keys", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const PageFragment f = ParsePageFragment(c.fragment);
    EXPECT_EQ(f.keys, c.keys) << c.fragment;
    EXPECT_EQ(f.lang, c.lang) << c.fragment;
    EXPECT_EQ(f.line, c.line) << c.fragment;
  }
}

TEST(PageLinkTest, LinkKeysAreAKeyScriptWithCommasAndColons) {
  // type:15 becomes one press per digit, which makes six commands; ENTER shows that key names are
  // read regardless of case.
  const ParsedScript s = ParseLinkKeys("power,wait:2s,hold:down:1500ms,type:15,ENTER");
  ASSERT_FALSE(s.error);
  ASSERT_EQ(s.commands.size(), 6u);
  EXPECT_EQ(s.commands[0].kind, ScriptCommand::Press);
  EXPECT_EQ(s.commands[0].key, KiPower);
  EXPECT_EQ(s.commands[1].kind, ScriptCommand::Wait);
  EXPECT_EQ(s.commands[1].durationMs, 2000u);
  EXPECT_EQ(s.commands[2].kind, ScriptCommand::Hold);
  EXPECT_EQ(s.commands[2].key, KiDown);
  EXPECT_EQ(s.commands[2].durationMs, 1500u);
  EXPECT_EQ(s.commands[3].key, KiF1);
  EXPECT_EQ(s.commands[4].key, KiUp);
  EXPECT_EQ(s.commands[5].key, KiEnter);
}

// The reported step is 1-based and counts comma-separated steps; on any error no commands are
// kept.
TEST(PageLinkTest, LinksOnlyPlayAndNameTheBadStep) {
  static constexpr const char* kOnly =
      "a link plays keys, holds and waits only: a link takes key names, digits, type:DIGITS, "
      "hold:KEY:DURATION and wait:DURATION";
  struct Case {
    const char* keys;
    int step;
    const char* message;
  };
  const Case cases[] = {
      {"power,frobnicate", 2,
       "unknown command 'frobnicate'; a link takes key names, digits, type:DIGITS, "
       "hold:KEY:DURATION and wait:DURATION"},
      {"power,wait:2x", 2,
       "bad duration '2x'; wait takes a duration such as 300ms, 2s, 1.5s, 2min, 1h"},
      {"power,shot:x.png", 2, kOnly},
      {"expect:\"MAIN\"", 1, kOnly},
      {"power,down,text", 3, kOnly},
  };
  for (const Case& c : cases) {
    const ParsedScript s = ParseLinkKeys(c.keys);
    ASSERT_TRUE(s.error) << c.keys;
    EXPECT_EQ(s.error->line, c.step) << c.keys;
    EXPECT_EQ(s.error->message, c.message) << c.keys;
    EXPECT_TRUE(s.commands.empty()) << c.keys;
  }
}

TEST(PageLinkTest, LoggedKeysBecomePressesHoldsAndRoundedPauses) {
  // Each key settles 300 ms by itself in a link: only the rest of a pause is written.
  const std::vector<LoggedKey> log = {
      {1000, KiPower, 0},  // 3000 ms to the next key: 2.7 s of it is a wait
      {4000, KiDown, 0},   // 250 ms to the next: no wait
      {4250, KiDown, 0},   // 1340 ms: 1.04 s rounds to 1 s
      {5590, KiUp, 1520},  // held; 400 ms after the release: 100 ms wait
      {7510, KiEnter, 0},  // the last key has no pause after it
  };
  // A hold is written in whole milliseconds, and a wait in seconds with one decimal.
  EXPECT_EQ(LinkKeys(log), "power,wait:2.7s,down,down,wait:1s,hold:up:1520ms,wait:0.1s,enter");
  EXPECT_EQ(LinkKeys({}), "");

  // The link reads back as the script it stands for.
  const ParsedScript s = ParseLinkKeys(LinkKeys(log));
  ASSERT_FALSE(s.error);
  // power, wait, down, down, wait, hold, wait and enter make eight commands.
  EXPECT_EQ(s.commands.size(), 8u);
}

TEST(PageLinkTest, FragmentValuesAreEncodedWhereTheyMust) {
  // Commas, colons and hyphens pass unencoded.
  EXPECT_EQ(EncodeFragmentValue("power,wait:2s"), "power,wait:2s");
  EXPECT_EQ(EncodeFragmentValue("de-AT"), "de-AT");
  // Each byte of a UTF-8 character is encoded on its own, as uppercase hex.
  EXPECT_EQ(EncodeFragmentValue("a b&c#\"\xc3\xa4"), "a%20b%26c%23%22%C3%A4");
  EXPECT_EQ(ParsePageFragment("keys=" + EncodeFragmentValue("x&y=1 \"z\"")).keys, "x&y=1 \"z\"");
}

// Only the part before the first '-' or '_' counts, compared in lowercase; unknown or empty tags
// give 0.
TEST(PageLocaleTest, TheBrowsersLanguageGivesThePrimaryLanguageId) {
  struct Case {
    const char* tag;
    int id;
  };
  const Case cases[] = {
      {"de", 0x07},    {"de-AT", 0x07}, {"ru-RU", 0x19}, {"it_IT", 0x10}, {"EN-us", 0x09},
      {"fr-CA", 0x0c}, {"sk", 0x1b},    {"xx", 0},       {"other", 0},    {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PrimaryLanguageForTag(c.tag), c.id) << c.tag;
}

}  // namespace
