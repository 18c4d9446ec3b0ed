/*
 * Fuzz entries for the result memory and the stored parameter chunks. Each starts from a fresh
 * instrument with an erased result area and writes the input over the stored directory, the result
 * area or a chunk. It then runs the firmware's check, deserialize, recall or list, and verifies
 * that the working directory is sound and matches its stored words, and that every parameter is in
 * range with its text ended. Bits of the first byte force chosen fields to plausible values so
 * more inputs reach deep code. Each entry returns an empty string when all is sound, else what
 * went wrong.
 */
#include "fuzz/result_memory_entries.h"

#include <algorithm>
#include <cstring>

#include "firmware/reset_all.h"
#include "host/nv_words.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "results/result_memory.h"
#include "results/result_params.h"
#include "results/result_save.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"

namespace {

// Bytes past the end read as zero, so a short input still fills a whole record: with three bytes,
// word 1 is data[2] with a zero high byte.
uint16_t WordAt(const uint8_t* data, size_t size, size_t i) {
  uint8_t low = 2 * i < size ? data[2 * i] : 0;
  uint8_t high = 2 * i + 1 < size ? data[2 * i + 1] : 0;
  return static_cast<uint16_t>(low | high << 8);
}

// Stops at the first faulty parameter, and the step name in the message says which operation left
// it there.
std::string CheckParams(const char* step) {
  for (int p = 0; p < kParamCount; ++p) {
    if (!ParamInRange(p)) {
      return std::string(step) + ": parameter " + std::to_string(ParamTable[p].id) +
             " out of range: " + std::to_string(ParamTable[p].value);
    }
    const char* text = ParamTextAt(p);
    const int32_t size = ParamTextSize(p);
    // strnlen returns the full size when no zero lies inside the field, which is the failure;
    // parameters without a text give a null pointer and are skipped.
    if (text != nullptr && strnlen(text, static_cast<size_t>(size)) >= static_cast<size_t>(size)) {
      return std::string(step) + ": text " + std::to_string(ParamTable[p].id) + " unterminated";
    }
  }
  return {};
}

// Compares the stored words with what DirectoryToWords makes of the working copy, so a directory
// that was repaired in one place but not the other is caught.
std::string CheckDirectory(const char* step) {
  const ResultDirectory& d = resultMemory.directory;
  if (!ResultDirectorySound(d)) {
    return std::string(step) + ": directory of " + std::to_string(d.count) + " not sound";
  }
  uint16_t stored[kDirectoryWords], kept[kDirectoryWords];
  NvReadWords(reinterpret_cast<int16_t*>(stored), kNvResultDirectory, kDirectoryWords);
  DirectoryToWords(d, kept);
  if (std::memcmp(stored, kept, sizeof stored) != 0) {
    return std::string(step) + ": the stored directory differs from the working copy";
  }
  return {};
}

// The parameters are rebuilt before the results are erased, so each entry begins with a valid
// parameter table and an empty result memory.
void FreshInstrument() {
  ResetAllState();
  ParamTableRebuild(0);
  ResultsErase(0);
}

}  // namespace

std::string ResultsCheckOverStore(const uint8_t* data, size_t size) {
  FreshInstrument();
  if (size == 0) return {};
  const uint8_t how = data[0];
  ++data;
  --size;
  uint16_t directory[kDirectoryWords];
  for (int i = 0; i < kDirectoryWords; ++i) directory[i] = WordAt(data, size, i);
  // Words 2 and 3 hold the first start, low word then high; bit 0 puts it at the area's start.
  if (how & 1) {
    directory[2] = static_cast<uint16_t>(kResultAreaStart);
    directory[3] = 0;
  }
  if (how & 2) {
    // Starts that climb by a few hundred words, so the chunk runs decide.
    directory[0] %= kMaxResults + 2;
    uint32_t start = kResultAreaStart;
    for (int i = 1; i <= kMaxResults; ++i) {
      // Each start climbs by less than 700 words: raw words 900 and 1500 add 200 and then 100.
      start += directory[2 + 2 * i] % 700;
      directory[2 + 2 * i] = static_cast<uint16_t>(start);
      directory[3 + 2 * i] = static_cast<uint16_t>(start >> 16);
    }
  }
  NvWriteWords(kNvResultDirectory, reinterpret_cast<const int16_t*>(directory), kDirectoryWords);
  // The rest of the bytes are the result area, with small chunk lengths more likely.
  const size_t areaWords = std::min<size_t>(size / 2, kResultAreaEnd - kResultAreaStart);
  // areaWords includes the directory words; area word n takes input word n + kDirectoryWords, so
  // the input after the directory fills the area from its start.
  for (size_t i = kDirectoryWords; i < areaWords; ++i) {
    uint16_t w = WordAt(data, size, i);
    // Bit 2 keeps each area word below 600, so words read as chunk lengths stay small.
    if (how & 4) w %= 600;
    NvWords[kResultAreaStart + i - kDirectoryWords] = static_cast<int16_t>(w);
  }
  ResultsCheck();
  return CheckDirectory("check");
}

std::string ParamsDeserializeChunk(const uint8_t* data, size_t size) {
  FreshInstrument();
  if (size == 0) return {};
  const uint8_t how = data[0];
  ++data;
  --size;
  uint16_t chunk[kChunkMaxWords];
  for (int i = 0; i < kChunkMaxWords; ++i) chunk[i] = WordAt(data, size, i);
  const size_t words = std::min<size_t>(size / 2, kChunkMaxWords);
  if (how & 1) chunk[1] = CHUNK_PARAMS;
  // Word 0 is the chunk's length, taken from the input's word count but never below 2, so the
  // header alone is always covered.
  if (how & 2) chunk[0] = static_cast<uint16_t>(std::max<size_t>(words, 2));
  if (how & 4) {
    // Known codes in the entries, so the parameters' own readers run.
    for (int p = 2; p + 1 < kChunkMaxWords && p < chunk[0];) {
      chunk[p] = StorageCodeTable[chunk[p] % kStorageCodeCount].code;
      chunk[p + 1] %= 80;
      p += 2 + chunk[p + 1];
    }
  }
  ParamsDeserialize(chunk);
  return CheckParams("deserialize");
}

namespace {

// A few stored results with the words named by the bytes overwritten: (where, value) pairs over
// the directory and the results. Empty when all went well, else what was wrong.
std::string SaveThenDamage(const uint8_t* data, size_t size) {
  // Between one and six results are saved, each with its own mode, cable kind and temperature (0,
  // 10, 20 ...), so the saved results differ.
  const int results = 1 + data[0] % 6;
  for (int r = 0; r < results; ++r) {
    SetMeasMode(static_cast<int16_t>(105 + r));
    ClearResults();
    MrSetShort(MR_CABLE_KIND, static_cast<int16_t>(r & 1));
    ParamSet(PAR_CABLE_TEMPERATURE, r * 10);
    // What SAVE does once the name is typed: the chunks, then the count.
    if (ResultSave(1) != 2) return "save " + std::to_string(r) + " found no room";
    // The count is raised only after the save succeeds and is then written to the store, in the
    // same order the save key uses.
    resultMemory.directory.count = static_cast<uint16_t>(resultMemory.currentResult + 1);
    ResultDirectoryWrite();
  }
  if (std::string fault = CheckDirectory("saved"); !fault.empty()) return fault;

  // Damage: (where, value) pairs over the directory and the results just written.
  const uint32_t end = resultMemory.directory.start[resultMemory.directory.count];
  const uint32_t span = kDirectoryWords + (end - kResultAreaStart);
  for (size_t i = 1; i + 3 < size; i += 4) {
    // Each pair of bytes picks a word by offset modulo span: offsets below kDirectoryWords hit the
    // directory, and the rest hit the result area.
    uint32_t at = (data[i] | data[i + 1] << 8) % span;
    uint32_t word =
        at < kDirectoryWords ? kNvResultDirectory + at : kResultAreaStart + at - kDirectoryWords;
    NvWords[word] = static_cast<int16_t>(data[i + 2] | data[i + 3] << 8);
  }
  return {};
}

}  // namespace

std::string RecallAfterDamage(const uint8_t* data, size_t size) {
  FreshInstrument();
  if (size == 0) return {};
  if (std::string fault = SaveThenDamage(data, size); !fault.empty()) return fault;
  // The check runs before any result is loaded, so recall only reads what survived it.
  ResultsCheck();
  if (std::string fault = CheckDirectory("check"); !fault.empty()) return fault;
  for (int32_t i = 0; i < resultMemory.directory.count; ++i) {
    ResultLoad(i);
    if (std::string fault = CheckParams("recall"); !fault.empty()) {
      return fault + " of result " + std::to_string(i);
    }
  }
  return {};
}

std::string ListAfterDamage(const uint8_t* data, size_t size) {
  FreshInstrument();
  if (size == 0) return {};
  if (std::string fault = SaveThenDamage(data, size); !fault.empty()) return fault;
  // The list reads what the directory in working memory says, checked or not.
  if (data[0] & 0x80) ResultsCheck();
  // Runs from -1 through count, one index past each end. Those two must load nothing, and after
  // every load the parameters must stay in range.
  for (int32_t i = -1; i <= resultMemory.directory.count; ++i) {
    const int32_t loaded = ResultLoadParams(i);
    if (loaded != 0 && (i < 0 || i >= resultMemory.directory.count))
      return "result " + std::to_string(i) + " listed but not stored";
    if (std::string fault = CheckParams("list"); !fault.empty()) {
      return fault + " of result " + std::to_string(i);
    }
  }
  return {};
}
