// The language of the browser (a BCP 47 tag such as "de-AT") as the primary language id of the
// instrument's home system (0x07 German, 0x09 English, 0x10 Italian, 0x19 Russian, ...).
#pragma once
#include <string>

// 0 for a language without such an id here (the firmware then leaves its language unchanged).
int PrimaryLanguageForTag(const std::string& tag);
