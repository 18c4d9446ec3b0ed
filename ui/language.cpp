/*
 * Keeps a pointer to the current language value, which falls back to a constant English, and turns
 * that value into a catalogue column counted from English.
 */
#include "ui/language.h"

namespace {
const int32_t kEnglishBeforeParameters = kLanguageEnglish;
}  // namespace

LanguageStateRecord languageState = {&kEnglishBeforeParameters};

void SetLanguageRef(const int32_t* value) {
  languageState.ref = value ? value : &kEnglishBeforeParameters;
}

int32_t LanguageColumn() {
  const int32_t language = *languageState.ref;
  if (language < kLanguageEnglish || language > kLanguageSlovak) return 0;
  return language - kLanguageEnglish;
}

void ResetLanguageState() {
  SetLanguageRef(nullptr);
}
