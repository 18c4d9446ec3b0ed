// The catalogue texts as translators write them (one UTF-8 file per language, notation in
// ui/data/texts/README.md) turned into the byte strings the instrument draws.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int kCatalogueRows = 1305;
constexpr int kCatalogueLanguages = 5;

// The code page a language's letters are stored in: Windows-1252 or Windows-1251.
enum class CodePage { Western, Cyrillic };

struct LanguageSource {
  std::string fileName;  // for messages: "de.txt"
  CodePage codePage;
  bool present;         // a missing file takes every row from English
  std::string content;  // UTF-8
};

struct CompiledCatalogue {
  std::vector<std::array<std::string, kCatalogueLanguages>> cells;  // [row][language]
  std::array<int, kCatalogueLanguages> rowsFromEnglish{};
  std::map<std::string, int> names;  // the English file's row names: MAIN_MENU -> 90
};

// Parses one language file into rows by id. A row the code refers to carries a name in the
// English file (`@90=MAIN_MENU MAIN MENU`); names go to names when it is given, and are an error
// in a file parsed without it. On failure returns false with error set to "file:line: what".
bool ParseTextFile(const LanguageSource& source, std::map<int, std::string>& rows,
                   std::string& error, std::map<std::string, int>* names = nullptr);

// Parses every language (English first, which must have every row) and fills the table, each
// missing row taking the English text.
bool CompileCatalogue(const std::array<LanguageSource, kCatalogueLanguages>& sources,
                      CompiledCatalogue& catalogue, std::string& error);

// The catalogue is compiled one language a file, so that a translator's edit recompiles that
// language alone. The C++ source of one language's column (TextCatalogue_<name>) and its
// lengths (TextCatalogueLengths_<name>): language is the column, name its short name ("de").
std::string LanguageCatalogueCpp(const CompiledCatalogue& catalogue, int language,
                                 const std::string& name);

// The C++ source of TextCatalogue and TextCatalogueLengths, the columns of the languages named,
// in column order. It depends on the names alone, not on any text.
std::string CatalogueIndexCpp(const std::vector<std::string>& names);

// The C++ header of the row count (kTextCount) and one constant TX_NAME per named row.
std::string TextIdsHeader(const CompiledCatalogue& catalogue);
