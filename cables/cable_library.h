// The cable library: the applied cable, the standard and user-defined cables, and which cable
// the measurements use.
#pragma once
#include <cstdint>

#include "cables/cable_formulas.h"

// The applied cable's parameters as one copy in working memory.
struct CableBackup {
  bool held;
  char cableType[kCableNameBytes];
  int32_t crossSection;
  int32_t material;
  int32_t temperature;
  int32_t wireResistance;
  int32_t resistance20;
  int32_t mutualCapacitance;
  int32_t groundCapacitance;
};

// One section of the multi-section cable, as the store and a result keep it.
struct CableSection {
  int16_t length;  // metres; 0 = not in use
  char name[kCableNameBytes];
  int16_t crossSection;  // 0.01 mm2
  int16_t material;      // 1 aluminium, otherwise copper
  float resistance;      // ohm/km at 20 degrees
};
constexpr int kSections = 10;
constexpr int16_t kSectionAluminium = 1;

// A loaded cable's coils and cable, kept with the measurement working data; no screen changes it.
struct LoadedCable {
  int16_t coils;
  float coilResistance;  // ohms
  char name[kCableNameBytes];
  int32_t reserved;
  int16_t crossSection;
  int16_t material;  // TextId of "Cu" or "Al"
};

// The state of the cable library while the instrument is on.
struct CableLibraryState {
  // What the measurements use: 0 the applied cable, 1 the multi-section cable.
  int32_t cableSource;
  CableBackup backupA;  // the multi-section editor's
  CableBackup backupB;  // the pickers' from the CABLE LIBRARY menus
  // The working copies of the section table and of the loaded cable.
  CableSection sections[kSections];
  LoadedCable loadedCable;
  // How many MULTI SECTION CABLE screens are open: its C.LIBR. menu may open it again.
  int32_t openEditors;
};
extern CableLibraryState cableLibrary;

// The eight cable parameters into the copy (marking it held), and back: written, the table rebuilt
// with values kept, the copy released. Restoring a copy that is not held does nothing.
void SaveCableBackup(CableBackup& backup);
void RestoreCableBackup(CableBackup& backup);

// Run when the main menu loads the measurement working data: restores backup A when the block was
// valid, then takes the section table and the loaded cable from the block.
void CableLibraryStartUp(bool blockValid);

// At x 100 on row y: kind 0 the applied cable's name and cross-section, 1 "MULTI SECTION CABLE",
// 2 "LOADED CABLE".
void CableSummary(int32_t kind, int32_t y);

// The CABLE LIBRARY menu opened from a result of mode measMode: the fault-location variant for
// the bridge methods (112, 113, 120), the picking variant for every other mode.
int32_t CableLibraryFromResult(int32_t measMode);

void ResetCableLibraryState();

// The section table between the working copy and the measurement working data (the stored block):
// ten records of 13 words, text two bytes to a word, a float low word first.
void LoadSectionsFromBlock(CableSection* sections);
void StoreSectionsInBlock(const CableSection* sections);
