// The current language: a value that is also the TextId of the language's name, its catalogue
// column and font slot.
#pragma once
#include <cstdint>

#include "text_ids.h"  // generated: the named rows TX_...

constexpr int32_t kLanguageCount = 5;

// Language values; each is also the TextId of the language's name.
constexpr int32_t kLanguageEnglish = TX_ENGLISH;
constexpr int32_t kLanguageRussian = TX_RUSSIAN;
constexpr int32_t kLanguageGerman = TX_GERMAN;
constexpr int32_t kLanguageItalian = TX_ITALIAN;
constexpr int32_t kLanguageSlovak = TX_SLOVAK;

// The current language value. Until the parameter table loads it refers to a constant English;
// the parameter table then points it at the LANGUAGE parameter's value.
extern const int32_t* LanguageRef;
// Points LanguageRef at value; nullptr returns it to the constant English.
void SetLanguageRef(const int32_t* value);
// The catalogue column (and font slot) of the current language: 0-4. A value outside
// kLanguageEnglish-kLanguageSlovak counts as English.
int32_t LanguageColumn();

void ResetLanguageState();
