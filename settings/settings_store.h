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

// With a kept memory the store outlives the build: from now on the store layout, not the build
// time, decides whether the store is this program's.
void UseLayoutStamp(uint32_t layout);

struct SettingsStoreRecord {
  // The PC's language is applied at the first power-on of a program run only; later power-ons
  // keep whatever the user chose.
  bool localeLanguageDone;
  // With a kept memory: "LAYOUT XXXXXXXX" padded to 20 characters, the stamp that takes the
  // build stamp's place, so that a new build of the same store layout keeps the user's store.
  // Empty: the build stamp decides.
  char layoutStamp[21];
};
extern SettingsStoreRecord settingsStore;

void ResetSettingsStoreState();
