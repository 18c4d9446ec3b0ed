// The parameters in the non-volatile store: the build stamp that tells whether the stored
// contents were written by this build, the rebuild of the live table, and the language taken from
// the PC's locale. (The word map: nv_map.h; the current-settings slot: setups.h.)
#pragma once
#include <cstdint>

#include "settings/nv_map.h"

// "Mmm dd yyyy hh:mm:ss": when this program was built.
extern const char BuildStamp[21];

// Rebuilds the live table from the initial one, keeping the values when reset is 0 and the store
// holds this build's stamp; then writes the stamp. 1 when the stamp differed.
int ParamTableRebuild(int reset);
// Once per program run: the LANGUAGE of the PC's locale (German, Italian, Russian).
void LanguageFromLocale();

struct SettingsStoreRecord {
  // The PC's language is applied at the first power-on of a program run only; later power-ons
  // keep whatever the user chose.
  bool localeLanguageDone;
};
extern SettingsStoreRecord settingsStore;

void ResetSettingsStoreState();
