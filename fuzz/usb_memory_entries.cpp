#include "fuzz/usb_memory_entries.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "firmware/reset_all.h"
#include "firmware/store_layout.h"
#include "host/crc32.h"
#include "host/kept_memory.h"
#include "host/nv_words.h"
#include "host/setup_file.h"
#include "results/result_memory.h"
#include "results/result_save.h"
#include "results/usb_files.h"
#include "settings/nv_map.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "settings/setups.h"

namespace {

std::string CheckParams(const std::string& step) {
  for (int p = 0; p < kParamCount; ++p) {
    if (!ParamInRange(p))
      return step + ": parameter " + std::to_string(ParamTable[p].id) + " out of range";
    const char* text = ParamTextAt(p);
    const int32_t size = ParamTextSize(p);
    if (text != nullptr && strnlen(text, static_cast<size_t>(size)) >= static_cast<size_t>(size))
      return step + ": text " + std::to_string(ParamTable[p].id) + " unterminated";
  }
  return {};
}

void StoreSetup(const char* name, int32_t length) {
  const int position = ParamFind(PAR_SETUP_NAME);
  std::snprintf(ParamTextAt(position), static_cast<size_t>(ParamTextSize(position)), "%s", name);
  ParamSet(PAR_CABLE_LENGTH, length);
  SetupWrite(SetupCount());
  SetSetupCount(SetupCount() + 1);
}

void InstrumentWithTwoSetups() {
  ResetAllState();
  KeepInstrumentMemory();
  ParamTableRebuild(0);
  SetupsErase(false);
  ResultsErase(0);
  StoreSetup("G", 100);
  StoreSetup("H", 2000);
}

std::vector<int16_t> SetupArea() {
  std::vector<int16_t> words(kNvSetupBudget + 1);
  NvReadWords(words.data(), kNvSetupCount, static_cast<uint32_t>(words.size()));
  return words;
}

}  // namespace

std::string SeedSetupFile() {
  InstrumentWithTwoSetups();
  return std::string(1, '\0') + FormatSetupFile(SetupFileEntries(1));
}

std::string SeedKeptMemory() {
  InstrumentWithTwoSetups();
  ResultSave(1);
  resultMemory.directory.count = static_cast<uint16_t>(resultMemory.currentResult + 1);
  ResultDirectoryWrite();
  return std::string(1, '\0') + KeptMemoryBytes(StoreLayoutVersion());
}

std::string LoadSetupFileBytes(const uint8_t* data, size_t size) {
  InstrumentWithTwoSetups();
  if (size == 0) return {};
  // The first byte chooses whether the file's checksum line is made right for the other bytes,
  // so that the values of a well-formed file are explored, not only the checksum.
  std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 1) != 0) {
    const size_t crc = file.rfind("CRC32 ");
    if (crc != std::string::npos) file.resize(crc);
    char line[24];
    std::snprintf(line, sizeof line, "CRC32 %08X\n", Crc32(file));
    file += line;
  }
  const std::vector<int16_t> before = SetupArea();
  const int32_t loaded = LoadSetupFiles({file});
  if (loaded != 1) {
    if (SetupArea() != before) return "a refused setup file changed the setup area";
    return {};
  }
  if (SetupCount() != 3) return "an accepted file added " + std::to_string(SetupCount() - 2);
  // The count (the first word) rose; the two setups before the new one are as they were.
  if (std::memcmp(SetupArea().data() + 1, before.data() + 1, 2 * setupWords * sizeof(int16_t)) != 0)
    return "an accepted file changed the setups before it";
  SetupLoad(2, nullptr);
  return CheckParams("the loaded setup");
}

std::string LoadKeptMemoryBytes(const uint8_t* data, size_t size) {
  ResetAllState();
  KeepInstrumentMemory();
  if (size == 0) return {};
  // The first byte chooses whether the file is made whole and sound around the other bytes (the
  // right length, header and checksum), so that the store's contents are explored and not only
  // the checks of the file.
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 1) != 0) {
    std::string words = bytes.size() > 24 ? bytes.substr(24) : std::string();
    words.resize(2 * kKeptWordCount);
    std::memcpy(NvWords, words.data(), words.size());  // little-endian, as the file holds them
    bytes = KeptMemoryBytes(StoreLayoutVersion());
    ResetNvState();
  }
  std::string why;
  const KeptMemoryStatus status = KeptMemoryFromBytes(bytes, StoreLayoutVersion(), &why);
  if (status != KeptMemoryStatus::Loaded) {
    for (uint32_t i = 0; i < kNvWordCount; ++i)
      if (NvWords[i] != 0) return "a refused memory (" + why + ") wrote word " + std::to_string(i);
    return {};
  }
  ParamTableRebuild(0);
  if (std::string fault = CheckParams("rebuild"); !fault.empty()) return fault;
  SetupsOpen();
  SettingsUnpark();
  if (std::string fault = CheckParams("unpark"); !fault.empty()) return fault;
  ResultsCheck();
  if (!ResultDirectorySound(resultMemory.directory)) return "the result directory is not sound";
  for (int32_t i = 0; i < resultMemory.directory.count; ++i) {
    ResultLoad(i);
    if (std::string fault = CheckParams("result " + std::to_string(i)); !fault.empty())
      return fault;
  }
  return {};
}
