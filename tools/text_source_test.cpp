#include "tools/text_source.h"

#include <gtest/gtest.h>

namespace {

LanguageSource Source(const std::string& content, CodePage page = CodePage::Western,
                      const std::string& name = "en.txt") {
  return {name, page, true, content};
}

TEST(TextSource, NotationBecomesInstrumentBytes) {
  struct Case {
    const char* file;
    CodePage page;
    std::string bytes;
  };
  const Case cases[] = {
      {"@5 MEASURING MODE", CodePage::Western, "MEASURING MODE"},
      {"@5 ends in blanks  ", CodePage::Western, "ends in blanks  "},
      {"@5", CodePage::Western, ""},
      {"@5 KÜPFMÜLLER ×", CodePage::Western, "K\xDCPFM\xDCLLER \xD7"},
      {"@5 Да", CodePage::Cyrillic, "\xC4\xE0"},
      {"@5 Ω/km µF δ Δ φ ≈ °C ≠ ∥ ↑↓→←", CodePage::Western,
       "\x82/km \x80"
       "F \x81 \x83 \x84 \x85 \x86"
       "C \x87 \x93 \x18\x19\x1A\x1B"},
      {"@5 Ω", CodePage::Cyrillic, "\x82"},
      {"@5 R{_iso} C{_a-E} M{_KLbABEm}", CodePage::Western,
       "R\x9B\x9C\x9D C\x96\x9F\x9A M\x94\x95\x97\x98\x99\x9A\x9E"},
      {"@5 a\\nb \\\\ \\{ \\} \\| |", CodePage::Western, "a\nb \\ { } | |"},
      {"@5 V{sp2}={sp8}", CodePage::Western, "V\x02=\x08"},
      {"@5 {graphic}201,28,60;{tab}C{row}050{font}2{margin}003", CodePage::Western,
       "\x08"
       "201,28,60;\x09"
       "C\x0B"
       "050\x0C"
       "2\x0D"
       "003"},
      {"@5 {check}{ticked}{star}{tri-r}{tri-l}{circle}{bar1}{dash}{plus}{tee-r}{tee-l}",
       CodePage::Western, "\x0C\x0D\x0F\x10\x11\x12\x13\x14\x15\x16\x17"},
      {"@5 {head-r}{head-l}{big-circle}{dot}{square}{slash}{long-dash}{backslash}",
       CodePage::Western, "\x1C\x1D\x1E\x1F\x88\x89\x8A\x8B"},
      {"@5 {vbar}{vbar2}{ya}{low}{hollow}{frac}{dslash}", CodePage::Western,
       "\x8C\x8D\x8E\x8F\x90\x91\x92"},
      {"# a comment\n\n@5 {tab}CTITLE\n|\n# inside a page\n|second line\r\n", CodePage::Western,
       "\x09"
       "CTITLE\n\nsecond line"},
  };
  for (const Case& c : cases) {
    std::map<int, std::string> rows;
    std::string error;
    ASSERT_TRUE(ParseTextFile(Source(c.file, c.page), rows, error)) << c.file << ": " << error;
    EXPECT_EQ(rows.at(5), c.bytes) << c.file;
  }
}

TEST(TextSource, FaultsAreReportedWithFileAndLine) {
  struct Case {
    const char* file;
    CodePage page;
    const char* error;
  };
  const Case cases[] = {
      {"@5 ok\n@6 price 5 €", CodePage::Western, "en.txt:2: character U+20AC"},
      {"@5 Ñ", CodePage::Western, "en.txt:1: character U+00D1"},
      {"@5 Да", CodePage::Western, "en.txt:1: character U+0414"},
      {"@5 KÜPFM", CodePage::Cyrillic, "en.txt:1: character U+00DC"},
      {"@5 ok\n\n@5 again", CodePage::Western, "en.txt:3: text id 5 again (first at line 1)"},
      {"@1305 too far", CodePage::Western, "en.txt:1: text id 1305 out of range"},
      {"@5 \\t", CodePage::Western, "en.txt:1: unknown escape \\t"},
      {"@5 {bold}", CodePage::Western, "en.txt:1: unknown escape {bold}"},
      {"@5 C{_x}", CodePage::Western, "en.txt:1: unknown escape {_x}"},
      {"@5 {tab", CodePage::Western, "en.txt:1: '{' without '}'"},
      {"@5 a}", CodePage::Western, "en.txt:1: '}' without '{'"},
      {"@5 a\n\n|b", CodePage::Western, "en.txt:3: '|' continues no entry"},
      {"@5x", CodePage::Western, "en.txt:1: a blank must follow"},
      {"5 text", CodePage::Western, "en.txt:1: a line must start"},
      {"@5 \xC3", CodePage::Western, "en.txt:1: malformed UTF-8"},
  };
  for (const Case& c : cases) {
    std::map<int, std::string> rows;
    std::string error;
    EXPECT_FALSE(ParseTextFile(Source(c.file, c.page), rows, error)) << c.file;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.file << " gave " << error;
  }
}

std::string EveryEnglishRow(int skip = -1) {
  std::string text;
  for (int id = 0; id < kCatalogueRows; ++id)
    if (id != skip) {
      const std::string number = std::to_string(id);
      text.append("@").append(number).append(" text ").append(number).append("\n");
    }
  return text;
}

TEST(TextSource, MissingRowsTakeTheEnglishText) {
  std::array<LanguageSource, kCatalogueLanguages> sources = {
      Source(EveryEnglishRow()),
      LanguageSource{"ru.txt", CodePage::Cyrillic, false, ""},
      Source("@282 JA\n@269 kein_Name\n", CodePage::Western, "de.txt"),
      Source("", CodePage::Western, "it.txt"),
      Source("@282 ANO\n", CodePage::Western, "sk.txt"),
  };
  CompiledCatalogue catalogue;
  std::string error;
  ASSERT_TRUE(CompileCatalogue(sources, catalogue, error)) << error;
  EXPECT_EQ(catalogue.cells[282][2], "JA");
  EXPECT_EQ(catalogue.cells[282][4], "ANO");
  EXPECT_EQ(catalogue.cells[282][1], "text 282");
  EXPECT_EQ(catalogue.cells[283][4], "text 283");
  EXPECT_EQ(catalogue.rowsFromEnglish[1], kCatalogueRows);
  EXPECT_EQ(catalogue.rowsFromEnglish[2], kCatalogueRows - 2);
  EXPECT_EQ(catalogue.rowsFromEnglish[3], kCatalogueRows);
  EXPECT_EQ(catalogue.rowsFromEnglish[4], kCatalogueRows - 1);
}

TEST(TextSource, EnglishMustHaveEveryRow) {
  std::array<LanguageSource, kCatalogueLanguages> sources = {
      Source(EveryEnglishRow(700)), Source("", CodePage::Cyrillic, "ru.txt"),
      Source("", CodePage::Western, "de.txt"), Source("", CodePage::Western, "it.txt"),
      Source("", CodePage::Western, "sk.txt")};
  CompiledCatalogue catalogue;
  std::string error;
  EXPECT_FALSE(CompileCatalogue(sources, catalogue, error));
  EXPECT_EQ(error, "en.txt: no entry for text 700");
}

TEST(TextSource, NamedRowsBecomeConstantsAndNamesAreChecked) {
  std::map<int, std::string> rows;
  std::map<std::string, int> names;
  std::string error;
  ASSERT_TRUE(
      ParseTextFile(Source("@90=MAIN_MENU MAIN MENU\n@7=UNIT_2 \n@8 plain\n@9=2_WIRE 2 WIRE"), rows,
                    error, &names))
      << error;
  EXPECT_EQ(rows.at(90), "MAIN MENU");
  EXPECT_EQ(rows.at(7), "");
  EXPECT_EQ(names, (std::map<std::string, int>{{"MAIN_MENU", 90}, {"UNIT_2", 7}, {"2_WIRE", 9}}));

  CompiledCatalogue catalogue;
  catalogue.cells.assign(kCatalogueRows, {});
  catalogue.names = names;
  const std::string header = TextIdsHeader(catalogue);
  EXPECT_NE(header.find("constexpr int32_t kTextCount = " + std::to_string(kCatalogueRows) + ";"),
            std::string::npos)
      << header;
  EXPECT_LT(header.find("TX_UNIT_2 = 7;"), header.find("TX_MAIN_MENU = 90;")) << header;

  struct Case {
    const char* file;
    bool english;
    const char* error;
  };
  const Case faults[] = {
      {"@5=A a\n@6=A b", true, "en.txt:2: name A again (text 5)"},
      {"@5= a", true, "en.txt:1: '=' must be followed by a name"},
      {"@5=lower a", true, "en.txt:1: '=' must be followed by a name"},
      {"@5=A-B a", true, "en.txt:1: a blank must follow"},
      {"@5=A a", false, "en.txt:1: only the English file names rows"},
  };
  for (const Case& c : faults) {
    std::map<int, std::string> faultRows;
    std::map<std::string, int> faultNames;
    EXPECT_FALSE(
        ParseTextFile(Source(c.file), faultRows, error, c.english ? &faultNames : nullptr));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.file << " gave " << error;
  }
}

TEST(TextSource, EachLanguageIsItsOwnSourceWithEscapedBytes) {
  CompiledCatalogue catalogue;
  catalogue.cells.assign(kCatalogueRows, {"", "", "", "", ""});
  catalogue.cells[1] = {"say \"\x82\"?", "", "\0017", "", ""};
  const std::string english = LanguageCatalogueCpp(catalogue, 0, "en");
  EXPECT_NE(english.find("const char* const TextCatalogue_en[kTextCount] = {\n    \"\",\n    "
                         "\"say \\042\\202\\042\\077\",\n"),
            std::string::npos)
      << english.substr(0, 400);
  EXPECT_NE(
      english.find("const uint16_t TextCatalogueLengths_en[kTextCount] = {\n    0,\n    8,\n"),
      std::string::npos);
  // An escape never runs into the digit after it.
  EXPECT_NE(LanguageCatalogueCpp(catalogue, 2, "de").find("\"\\0017\","), std::string::npos);

  // A German edit changes the German source alone: the other languages and the index stay.
  CompiledCatalogue edited = catalogue;
  edited.cells[1][2] = "neu";
  for (int lang = 0; lang < kCatalogueLanguages; ++lang)
    EXPECT_EQ(
        LanguageCatalogueCpp(catalogue, lang, "xx") == LanguageCatalogueCpp(edited, lang, "xx"),
        lang != 2)
        << "language " << lang;
  EXPECT_EQ(TextIdsHeader(catalogue), TextIdsHeader(edited));
  EXPECT_EQ(CatalogueIndexCpp({"en", "de"}),
            "// Generated by korvan-textc: the catalogue's language columns, each from its own\n"
            "// ui/data/texts/<language>.txt. Do not edit.\n"
            "#include \"ui/catalogue.h\"\n\n"
            "extern const char* const TextCatalogue_en[kTextCount];\n"
            "extern const uint16_t TextCatalogueLengths_en[kTextCount];\n"
            "extern const char* const TextCatalogue_de[kTextCount];\n"
            "extern const uint16_t TextCatalogueLengths_de[kTextCount];\n\n"
            "const char* const* const TextCatalogue[kLanguageCount] = {\n"
            "    TextCatalogue_en,\n    TextCatalogue_de,\n};\n\n"
            "const uint16_t* const TextCatalogueLengths[kLanguageCount] = {\n"
            "    TextCatalogueLengths_en,\n    TextCatalogueLengths_de,\n};\n");
}

}  // namespace
