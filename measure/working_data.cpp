/*
 * Holds the measurement working data in RAM as 16-bit words and moves the whole block to and from
 * the non-volatile store. Floats and 32-bit values take two words, low word first, and the
 * accessors return 0 or do nothing for offsets outside the block. LoadWorkingData reads the block
 * and installs defaults when the marker does not match. It then empties every section from the
 * first impossible length on. SaveWorkingData writes the block back unchanged.
 */
#include "measure/working_data.h"

#include <cstring>

#include "host/nv_words.h"
#include "settings/settings_store.h"

WorkingDataRecord workingData;

namespace {

struct FloatDefault {
  int32_t word;
  float value;
};
// Each float takes two words, so WD_TEST_LEADS + 2, + 4 and + 6 are the second to fourth of its
// four floats.
constexpr FloatDefault kFloatDefaults[] = {
    {WD_LOOP_LIMIT, 1000.0f},    {WD_RESERVED_1, 1.0e6f},     {WD_RESERVED_2, 10.0f},
    {WD_RESERVED_3, 2.0f},       {WD_TEST_LEADS, 0.15f},      {WD_TEST_LEADS + 2, 0.15f},
    {WD_TEST_LEADS + 4, 0.15f},  {WD_TEST_LEADS + 6, 0.15f},  {WD_RESERVED_4, 0.063f},
    {WD_RESERVED_4 + 2, 0.063f}, {WD_RESERVED_4 + 4, 0.063f}, {WD_RESERVED_4 + 6, 0.063f},
};

// Only the marker, the listed floats and the tone word are set; every other word, including the
// section records, keeps what the store gave.
void InstallDefaults() {
  SetWorkingLong(WD_MARKER, kWorkingDataMarker);
  for (const FloatDefault& d : kFloatDefaults) SetWorkingFloat(d.word, d.value);
  SetWorkingLong(WD_TONE, 0);
}

}  // namespace

float WorkingFloat(int32_t word) {
  // memcpy turns the 32-bit pattern back into a float without breaking aliasing rules.
  uint32_t bits = WorkingLong(word);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

void SetWorkingFloat(int32_t word, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  SetWorkingLong(word, bits);
}

uint32_t WorkingLong(int32_t word) {
  // The check rejects a pair whose high word lies outside the block: with 173 words, word 172
  // returns 0.
  if (word < 0 || word + 2 > kWorkingDataWords) return 0;
  return workingData.words[word] | uint32_t{workingData.words[word + 1]} << 16;
}

void SetWorkingLong(int32_t word, uint32_t value) {
  if (word < 0 || word + 2 > kWorkingDataWords) return;
  workingData.words[word] = static_cast<uint16_t>(value);
  workingData.words[word + 1] = static_cast<uint16_t>(value >> 16);
}

int16_t SectionLength(int section) {
  if (section < 0 || section >= kSectionCount) return 0;
  return static_cast<int16_t>(workingData.words[WD_SECTIONS + section * kSectionWords]);
}

bool LoadWorkingData() {
  NvReadWords(reinterpret_cast<int16_t*>(workingData.words), kNvWorkingData, kWorkingDataWords);
  const bool valid = WorkingLong(WD_MARKER) == kWorkingDataMarker;
  if (!valid) InstallDefaults();
  // A damaged table keeps its valid leading sections.
  bool bad = false;
  for (int s = 0; s < kSectionCount; ++s) {
    const int16_t length = SectionLength(s);
    // Once bad is set it stays set, so every later section is emptied too, even one with a valid
    // length: lengths 1, 101, 20000, 301 become 1, 101, 0, 0.
    if (length < 0 || length > kSectionMaxLength) bad = true;
    if (bad) workingData.words[WD_SECTIONS + s * kSectionWords] = 0;
  }
  // The result is the marker check made before the defaults were installed.
  return valid;
}

void SaveWorkingData() {
  NvWriteWords(kNvWorkingData, reinterpret_cast<const int16_t*>(workingData.words),
               kWorkingDataWords);
}

void ResetWorkingDataState() {
  workingData = {};
}
