// The instrument's languages, one row each: the catalogue column (also the font slot), the short
// name (texts file ui/data/texts/<name>.txt, --locale of korvan-cli, the _<name> ending of a
// scenario script) and the Windows primary-language id of a PC locale in that language. Header
// only, so that the build tools, the backends and the firmware read the same table.
#pragma once
#include <cstdint>
#include <iterator>
#include <string_view>

struct LanguageRow {
  int32_t column;
  const char* name;
  int primaryLanguage;
  bool followsLocale;  // the first power-on of a run switches to it on a PC in this language
};

// CMakeLists.txt reads the names from these lines: keep one row a line.
inline constexpr LanguageRow kLanguages[] = {
    {0, "en", 0x09, false},  // English
    {1, "ru", 0x19, true},   // Russian
    {2, "de", 0x07, true},   // German
    {3, "it", 0x10, true},   // Italian
    {4, "sk", 0x1b, false},  // Slovak
};
inline constexpr int32_t kLanguageRows = static_cast<int32_t>(std::size(kLanguages));

// The row of a short name, or of a primary-language id; nullptr when there is none.
constexpr const LanguageRow* LanguageByName(std::string_view name) {
  for (const LanguageRow& row : kLanguages)
    if (name == row.name) return &row;
  return nullptr;
}
constexpr const LanguageRow* LanguageByPrimary(int primaryLanguage) {
  for (const LanguageRow& row : kLanguages)
    if (row.primaryLanguage == primaryLanguage) return &row;
  return nullptr;
}

constexpr bool LanguageColumnsInOrder() {
  for (int32_t i = 0; i < kLanguageRows; ++i)
    if (kLanguages[i].column != i) return false;
  return true;
}
static_assert(LanguageColumnsInOrder(), "a row's column is its place in kLanguages");
