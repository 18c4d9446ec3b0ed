/*
 * Moves cable data between the measurement working data block, the parameter table and the
 * library's state. The block is an array of 16-bit words. Section records of kSectionWords words
 * start at WD_SECTIONS, and the loaded-cable record sits at WD_LOADED_CABLE. Shorts take one word,
 * names hold two characters per word, and floats and longs go through WorkingFloat and
 * WorkingLong. CableBackup copies capture the eight cable parameters and put them back once. At
 * start-up, either backup A is restored or the loaded cable is seeded, and then both working
 * copies are read from the block.
 */
#include "cables/cable_library.h"

#include <cstdio>
#include <cstring>

#include "measure/working_data.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "ui/catalogue.h"
#include "ui/fixed_point.h"
#include "ui/text.h"
#include "ui/text_output.h"

CableLibraryState cableLibrary;

namespace {

// Word offsets inside one section record and inside the loaded-cable record of the block.
constexpr int32_t SW_LENGTH = 0, SW_NAME = 1, SW_CROSS = 9, SW_MATERIAL = 10, SW_RESISTANCE = 11;
// The coil resistance is a float over words 1 and 2, the name fills words 3 to 10, and reserved is
// a long over words 11 and 12, so each offset follows the previous field's width.
constexpr int32_t LW_COILS = 0, LW_COIL_RESISTANCE = 1, LW_NAME = 3, LW_RESERVED = 11,
                  LW_CROSS = 13, LW_MATERIAL = 14;
// The resistance float at word 11 takes two words, making a record 13 words long; a new field must
// move kSectionWords with it.
static_assert(SW_RESISTANCE + 2 == kSectionWords);
// The loaded-cable record ends the block: its material is the last word.
static_assert(WD_LOADED_CABLE + LW_MATERIAL + 1 == kWorkingDataWords);

// Four coils of 5.0 ohms, an empty name and zero for the rest; the record is used both when the
// block is invalid and on reset.
constexpr LoadedCable kInitialLoadedCable = {4, 5.0f, {}, 0, 0, 0};

// The stored word is reinterpreted as signed, so 0xFFFF reads back as -1; SetBlockShort is its
// exact inverse.
int16_t BlockShort(int32_t word) {
  return static_cast<int16_t>(workingData.words[word]);
}
void SetBlockShort(int32_t word, int16_t value) {
  workingData.words[word] = static_cast<uint16_t>(value);
}

// A 16-byte text field of the block, copied as bytes; the copy need not be terminated.
void ReadBlockName(int32_t word, char* name) {
  // The low byte of each word is the earlier character, so eight words yield all 16 bytes.
  for (int i = 0; i < kCableNameBytes / 2; ++i) {
    const uint16_t w = workingData.words[word + i];
    name[2 * i] = static_cast<char>(w & 0xFF);
    name[2 * i + 1] = static_cast<char>(w >> 8);
  }
}
// Writes exactly 16 bytes whatever the terminator, so the source must hold a full kCableNameBytes
// field.
void WriteBlockName(int32_t word, const char* name) {
  for (int i = 0; i < kCableNameBytes / 2; ++i) {
    const auto low = static_cast<uint8_t>(name[2 * i]);
    const auto high = static_cast<uint8_t>(name[2 * i + 1]);
    workingData.words[word + i] = static_cast<uint16_t>(low | high << 8);
  }
}

void LoadLoadedCable() {
  LoadedCable& c = cableLibrary.loadedCable;
  const int32_t base = WD_LOADED_CABLE;
  c.coils = BlockShort(base + LW_COILS);
  c.coilResistance = WorkingFloat(base + LW_COIL_RESISTANCE);
  ReadBlockName(base + LW_NAME, c.name);
  // The long's bits pass through unchanged in both directions, so reserved survives a load and
  // store untouched.
  c.reserved = static_cast<int32_t>(WorkingLong(base + LW_RESERVED));
  c.crossSection = BlockShort(base + LW_CROSS);
  c.material = BlockShort(base + LW_MATERIAL);
}

void StoreLoadedCable(const LoadedCable& c) {
  const int32_t base = WD_LOADED_CABLE;
  SetBlockShort(base + LW_COILS, c.coils);
  SetWorkingFloat(base + LW_COIL_RESISTANCE, c.coilResistance);
  WriteBlockName(base + LW_NAME, c.name);
  SetWorkingLong(base + LW_RESERVED, static_cast<uint32_t>(c.reserved));
  SetBlockShort(base + LW_CROSS, c.crossSection);
  SetBlockShort(base + LW_MATERIAL, c.material);
}

}  // namespace

// sections must hold kSections records; for example, record 3 starts at WD_SECTIONS + 39.
void LoadSectionsFromBlock(CableSection* sections) {
  for (int s = 0; s < kSections; ++s) {
    const int32_t base = WD_SECTIONS + s * kSectionWords;
    CableSection& c = sections[s];
    c.length = BlockShort(base + SW_LENGTH);
    ReadBlockName(base + SW_NAME, c.name);
    c.crossSection = BlockShort(base + SW_CROSS);
    c.material = BlockShort(base + SW_MATERIAL);
    c.resistance = WorkingFloat(base + SW_RESISTANCE);
  }
}

void StoreSectionsInBlock(const CableSection* sections) {
  for (int s = 0; s < kSections; ++s) {
    const int32_t base = WD_SECTIONS + s * kSectionWords;
    const CableSection& c = sections[s];
    SetBlockShort(base + SW_LENGTH, c.length);
    WriteBlockName(base + SW_NAME, c.name);
    SetBlockShort(base + SW_CROSS, c.crossSection);
    SetBlockShort(base + SW_MATERIAL, c.material);
    SetWorkingFloat(base + SW_RESISTANCE, c.resistance);
  }
}

void SaveCableBackup(CableBackup& backup) {
  const char* type = ParamText(PAR_CABLE_TYPE);
  // Clearing the field and copying at most 15 bytes keeps the copy terminated; a null text leaves
  // it empty.
  std::memset(backup.cableType, 0, sizeof backup.cableType);
  if (type != nullptr) std::strncpy(backup.cableType, type, sizeof backup.cableType - 1);
  backup.crossSection = ParamGet(PAR_WIRE_CROSS_SECTION);
  backup.material = ParamGet(PAR_WIRE_MATERIAL);
  backup.temperature = ParamGet(PAR_CABLE_TEMPERATURE);
  backup.wireResistance = ParamGet(PAR_WIRE_RESISTANCE_RL_2);
  backup.resistance20 = ParamGet(PAR_CABLE_RESISTANCE_20C);
  backup.mutualCapacitance = ParamGet(PAR_MUTUAL_CAPACITANCE);
  backup.groundCapacitance = ParamGet(PAR_WIRE_TO_GND_CAPAC);
  backup.held = true;
}

void RestoreCableBackup(CableBackup& backup) {
  if (!backup.held) return;
  char* type = ParamText(PAR_CABLE_TYPE);
  if (type != nullptr) {
    const int32_t size = ParamTextSize(ParamFind(PAR_CABLE_TYPE));
    // The whole text field is cleared and then at most size - 1 bytes are copied, so the parameter
    // stays terminated even when the saved name is longer.
    std::memset(type, 0, static_cast<size_t>(size));
    std::strncpy(type, backup.cableType, static_cast<size_t>(size - 1));
  }
  ParamSet(PAR_WIRE_CROSS_SECTION, backup.crossSection);
  ParamSet(PAR_WIRE_MATERIAL, backup.material);
  ParamSet(PAR_CABLE_TEMPERATURE, backup.temperature);
  ParamSet(PAR_WIRE_RESISTANCE_RL_2, backup.wireResistance);
  ParamSet(PAR_CABLE_RESISTANCE_20C, backup.resistance20);
  ParamSet(PAR_MUTUAL_CAPACITANCE, backup.mutualCapacitance);
  ParamSet(PAR_WIRE_TO_GND_CAPAC, backup.groundCapacitance);
  ParamTableRebuild(0);
  // Once released, the copy restores nothing until the next SaveCableBackup.
  backup.held = false;
}

void CableLibraryStartUp(bool blockValid) {
  // Restoring comes before the loads below because it writes parameters only; the block itself is
  // read afterwards either way.
  if (blockValid) {
    RestoreCableBackup(cableLibrary.backupA);
  } else {
    // The defaults of the block leave the loaded cable out; it starts from its own.
    StoreLoadedCable(kInitialLoadedCable);
  }
  LoadSectionsFromBlock(cableLibrary.sections);
  LoadLoadedCable();
}

void CableSummary(int32_t kind, int32_t y) {
  SetCursor(100, y);
  if (kind == 1) {
    PutText(TX_MULTI_SECTION_CABLE);
    return;
  }
  if (kind == 2) {
    PutText(TX_LOADED_CABLE);
    return;
  }
  constexpr int kWidth = 15;
  char line[kWidth + 1];
  std::memset(line, ' ', kWidth);
  line[kWidth] = 0;
  const char* type = ParamText(PAR_CABLE_TYPE);
  // strnlen caps the read at 15 bytes, so an unterminated name never runs past the line.
  const size_t length = type == nullptr ? 0 : strnlen(type, kWidth);
  const int32_t cross = ParamGet(PAR_WIRE_CROSS_SECTION);
  if (cross != NoValue16) {
    // Up to eight characters of the name are shown; a shorter name leaves spaces up to the sign.
    if (length > 0) std::memcpy(line, type, length < kShortNameLength ? length : kShortNameLength);
    line[kShortNameLength] = static_cast<char>(132);  // the diameter sign
    char number[24];
    const int n = std::snprintf(number, sizeof number, "%-5.2f",
                                static_cast<double>(static_cast<float>(cross) * 0.01f));
    // Six columns follow the sign; "%-5.2f" of 120.00 gives six characters that fit exactly, 50.00
    // leaves one trailing space, and 1234.56 is cut to "1234.5".
    const int room = kWidth - kShortNameLength - 1;
    std::memcpy(line + kShortNameLength + 1, number, static_cast<size_t>(n < room ? n : room));
  } else if (length > 0) {
    std::memcpy(line, type, length);
  }
  PutString(line);
}

void ResetCableLibraryState() {
  // Zeroing also sets cableSource to 0, the applied cable; the loaded cable's start value is not
  // all zero, so it is set separately.
  cableLibrary = {};
  cableLibrary.loadedCable = kInitialLoadedCable;
}
