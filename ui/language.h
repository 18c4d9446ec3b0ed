// The current language: a value that is also the TextId of the language's name, its catalogue
// column and font slot.
#pragma once
#include <cstdint>

#include "host/languages.h"
#include "text_ids.h"  // generated: the named rows TX_...

constexpr int32_t kLanguageCount = kLanguageRows;

// Language values; each is also the TextId of the language's name.
constexpr int32_t kLanguageEnglish = TX_ENGLISH;
constexpr int32_t kLanguageRussian = TX_RUSSIAN;
constexpr int32_t kLanguageGerman = TX_GERMAN;
constexpr int32_t kLanguageItalian = TX_ITALIAN;
constexpr int32_t kLanguageSlovak = TX_SLOVAK;

// The language value of a catalogue column: the names of the languages stand in column order.
constexpr int32_t LanguageOfColumn(int32_t column) {
  return kLanguageEnglish + column;
}
static_assert(LanguageOfColumn(LanguageByName("ru")->column) == kLanguageRussian &&
                  LanguageOfColumn(LanguageByName("de")->column) == kLanguageGerman &&
                  LanguageOfColumn(LanguageByName("it")->column) == kLanguageItalian &&
                  LanguageOfColumn(LanguageByName("sk")->column) == kLanguageSlovak,
              "the language names of the catalogue follow the columns of kLanguages");

struct LanguageStateRecord {
  // The current language value. Until the parameter table loads it refers to a constant English;
  // the parameter table then points it at the LANGUAGE parameter's value.
  const int32_t* ref;
};
extern LanguageStateRecord languageState;
// Points the current language at value; nullptr returns it to the constant English.
void SetLanguageRef(const int32_t* value);
// The catalogue column (and font slot) of the current language: 0-4. A value outside
// kLanguageEnglish-kLanguageSlovak counts as English.
int32_t LanguageColumn();

void ResetLanguageState();
