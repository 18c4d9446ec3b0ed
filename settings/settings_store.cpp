/*
 * Rebuilds the live parameter table from the initial one, keeping the stored values only when the
 * stamp words in the non-volatile store match this program's stamp, and then writes that stamp so
 * the next rebuild keeps them. The stamp is the build time unless UseLayoutStamp has set a layout
 * stamp. LanguageFromLocale applies the PC's locale language once per run and rebuilds with values
 * kept.
 */
#include "settings/settings_store.h"

#include <cstdio>
#include <cstring>

#include "host/languages.h"
#include "host/nv_words.h"
#include "host/platform.h"
#include "settings/param_table.h"
#include "ui/language.h"

namespace {

// Only these types hold a setting in value; texts live in their buffers, and actions and blanks
// take theirs from the initial table.
bool KeepsValue(int32_t type) {
  return type == PT_SWITCH || type == PT_CHOICE || type == PT_DATETIME || type == PT_SHORT ||
         type == PT_LONG;
}

// The stamp that decides whether the store is this program's: the build's, or with a kept memory
// the store layout's.
const char* StoreStamp() {
  return settingsStore.layoutStamp[0] != '\0' ? settingsStore.layoutStamp : BuildStamp;
}

bool StoreHasBuildStamp() {
  const char* stamp = StoreStamp();
  int16_t words[kBuildStampWords];
  NvReadWords(words, kNvBuildStamp, kBuildStampWords);
  for (uint32_t i = 0; i < kBuildStampWords; ++i) {
    // Each 16-bit word holds two stamp characters, the earlier one in the low byte; a mismatch in
    // any byte makes the store foreign.
    auto word = static_cast<uint16_t>(words[i]);
    if (static_cast<char>(word & 0xFF) != stamp[2 * i] ||
        static_cast<char>(word >> 8) != stamp[2 * i + 1]) {
      return false;
    }
  }
  return true;
}

void WriteBuildStamp() {
  const char* stamp = StoreStamp();
  int16_t words[kBuildStampWords];
  for (uint32_t i = 0; i < kBuildStampWords; ++i) {
    auto low = static_cast<uint8_t>(stamp[2 * i]);
    auto high = static_cast<uint8_t>(stamp[2 * i + 1]);
    words[i] = static_cast<int16_t>(low | high << 8);
  }
  NvWriteWords(kNvBuildStamp, words, kBuildStampWords);
}

}  // namespace

SettingsStoreRecord settingsStore;

int ParamTableRebuild(int reset) {
  bool sameBuild = StoreHasBuildStamp();
  bool keep = sameBuild && reset == 0;
  for (int p = 0; p <= kParamCount; ++p) {
    ParamRecord record = ParamInitTable[p];
    int32_t type = record.flags & PF_TYPE_MASK;
    // The kept value is read from the live record just before that record is overwritten, so
    // group, limits and format always return to their initial form.
    if (keep && KeepsValue(type)) record.value = ParamTable[p].value;
    ParamTable[p] = record;
    // A foreign or reset store clears the text; a kept store leaves the buffer as it was.
    if (!keep && type == PT_TEXT) std::memset(ParamTextAt(p), 0, ParamTextSize(p));
    ParamValidate(p);
  }
  // The derived Rl/2 and the cable lock are applied only after every record is checked, then the
  // quick references are renewed.
  UpdateWireResistance();
  ParamRefsRefresh();
  WriteBuildStamp();
  return sameBuild ? 0 : 1;
}

void LanguageFromLocale() {
  if (settingsStore.localeLanguageDone) return;
  settingsStore.localeLanguageDone = true;
  // Only the low 10 bits of the locale id choose the language, so 0x0407 and 0x07 give the same
  // row; with no platform, 0 is looked up.
  int primary = HasPlatform() ? CurrentPlatform().LocalePrimaryLanguage() & 0x3FF : 0;
  const LanguageRow* row = LanguageByPrimary(primary);
  if (row && row->followsLocale) ParamSet(PAR_LANGUAGE, LanguageOfColumn(row->column));
  // Rebuilds with reset 0, so the new LANGUAGE is checked with the rest of the table.
  ParamTableRebuild(0);
}

void UseLayoutStamp(uint32_t layout) {
  std::snprintf(settingsStore.layoutStamp, sizeof settingsStore.layoutStamp, "LAYOUT %08X     ",
                static_cast<unsigned>(layout));
}

void ResetSettingsStoreState() {
  settingsStore = {};
}
