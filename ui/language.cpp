#include "ui/language.h"

namespace {
const int32_t kEnglishBeforeParameters = kLanguageEnglish;
}  // namespace

const int32_t* LanguageRef = &kEnglishBeforeParameters;

void SetLanguageRef(const int32_t* value) {
  LanguageRef = value ? value : &kEnglishBeforeParameters;
}

int32_t LanguageColumn() {
  const int32_t language = *LanguageRef;
  if (language < kLanguageEnglish || language > kLanguageSlovak) return 0;
  return language - kLanguageEnglish;
}

void ResetLanguageState() {
  SetLanguageRef(nullptr);
}
