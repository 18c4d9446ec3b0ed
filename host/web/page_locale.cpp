#include "host/web/page_locale.h"

#include <cctype>

namespace {

struct LanguageId {
  const char* code;  // ISO 639-1
  int id;
};

// The languages that have a primary language id of their own there; the firmware itself knows
// Russian, German and Italian, every other id leaves its language as it is.
constexpr LanguageId kIds[] = {
    {"cs", 0x05}, {"da", 0x06}, {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0a},
    {"fi", 0x0b}, {"fr", 0x0c}, {"hu", 0x0e}, {"it", 0x10}, {"nl", 0x13}, {"nb", 0x14},
    {"no", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1a},
    {"sk", 0x1b}, {"sv", 0x1d}, {"tr", 0x1f}, {"uk", 0x22}, {"sl", 0x24},
};

}  // namespace

int PrimaryLanguageForTag(const std::string& tag) {
  std::string primary;
  for (char c : tag) {
    if (c == '-' || c == '_') break;
    primary += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const LanguageId& l : kIds)
    if (primary == l.code) return l.id;
  return 0;
}
