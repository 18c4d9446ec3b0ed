/*
 * Runs the parameters' power-on path over a store filled with arbitrary words. The words go from
 * the build stamp up to the result data. The table is checked after each step: the rebuild, then
 * opening the setups and unparking, then every stored-setup slot loaded whole and with only the
 * cable list. Each check compares every record's id, limits, unit and flags with its initial
 * record and tests the value's range. The result data must keep its zeros.
 */
#include "fuzz/store_power_on.h"

#include <algorithm>
#include <cstring>

#include "firmware/reset_all.h"
#include "host/nv_words.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "settings/setups.h"

namespace {

// SetupLoad receives no length with this list, so the trailing 0 is its only end marker.
constexpr int32_t kCableList[] = {PAR_CABLE_TYPE,           PAR_WIRE_CROSS_SECTION,
                                  PAR_WIRE_RESISTANCE_RL_2, PAR_CABLE_TEMPERATURE,
                                  PAR_CABLE_LENGTH,         PAR_MUTUAL_CAPACITANCE,
                                  PAR_WIRE_TO_GND_CAPAC,    PAR_CABLE_RESISTANCE_20C,
                                  PAR_WIRE_MATERIAL,        0};
// Iterated with a range-for, so unlike kCableList it needs no terminating 0.
constexpr int32_t kLockedByTheCable[] = {PAR_CABLE_TYPE,         PAR_WIRE_MATERIAL,
                                         PAR_WIRE_CROSS_SECTION, PAR_WIRE_RESISTANCE_RL_2,
                                         PAR_MUTUAL_CAPACITANCE, PAR_WIRE_TO_GND_CAPAC};

// The initial flags, with the cable data read-only while the applied cable is locked.
uint16_t ExpectedFlags(const ParamRecord& initial) {
  uint16_t flags = initial.flags;
  if (!paramState.cableDataLocked) return flags;
  for (int32_t id : kLockedByTheCable) {
    // Only a locked-cable record still in the edit group becomes read-only; one already in another
    // group keeps its initial flags.
    if (id == initial.id && (flags & PF_GROUP_MASK) == GRP_EDIT << PF_GROUP_SHIFT) {
      flags = static_cast<uint16_t>((flags & ~PF_GROUP_MASK) | GRP_READONLY << PF_GROUP_SHIFT);
    }
  }
  return flags;
}

std::string CheckTable(const char* step, int32_t slot, bool countChecked = true) {
  std::string where = std::string(step) + " slot " + std::to_string(slot) + ": ";
  for (int p = 0; p < kParamCount; ++p) {
    const ParamRecord& live = ParamTable[p];
    const ParamRecord& initial = ParamInitTable[p];
    if (live.id != initial.id || live.low != initial.low || live.high != initial.high ||
        live.unit != initial.unit || live.flags != ExpectedFlags(initial)) {
      return where + "record " + std::to_string(initial.id) + " changed shape";
    }
    if (!ParamInRange(p)) {
      return where + "parameter " + std::to_string(initial.id) +
             " out of range: " + std::to_string(live.value);
    }
  }
  // Only the rebuild step passes countChecked false, before SetupsOpen has run; from unpark on the
  // count must lie in 0..maxSetups.
  int16_t count = NvReadWord(kNvSetupCount);
  if (countChecked && (count < 0 || count > maxSetups))
    return where + "setup count " + std::to_string(count);
  return {};
}

}  // namespace

std::string PowerOnWithStore(const uint8_t* data, size_t size) {
  ResetAllState();
  if (size == 0) return {};
  bool stamped = (data[0] & 1) != 0;
  paramState.cableDataLocked = (data[0] & 2) != 0;
  ++data;
  --size;
  // An odd trailing byte is dropped and the count is capped at the area's length: 7 bytes left
  // give 3 words.
  size_t words = std::min(size / 2, size_t{kNvResultData - kNvBuildStamp});
  for (size_t i = 0; i < words; ++i) {
    // Little-endian: the bytes 0x34, 0x12 give the word 0x1234.
    NvWords[kNvBuildStamp + i] = static_cast<int16_t>(data[2 * i] | data[2 * i + 1] << 8);
  }
  // Written after the copy, so the stamp words replace whatever the input put there.
  if (stamped) {
    for (uint32_t i = 0; i < kBuildStampWords; ++i) {
      auto low = static_cast<uint8_t>(BuildStamp[2 * i]);
      auto high = static_cast<uint8_t>(BuildStamp[2 * i + 1]);
      NvWords[kNvBuildStamp + i] = static_cast<int16_t>(low | high << 8);
    }
  }

  ParamTableRebuild(0);
  std::string fault = CheckTable("rebuild", -1, false);
  if (!fault.empty()) return fault;
  SetupsOpen();
  SettingsUnpark();
  fault = CheckTable("unpark", maxSetups);
  if (!fault.empty()) return fault;
  // Inclusive bound: maxSetups + 1 slots, the last also being the slot the unpark check is
  // labelled with.
  for (int32_t slot = 0; slot <= maxSetups; ++slot) {
    SetupLoad(slot, nullptr);
    fault = CheckTable("load", slot);
    if (!fault.empty()) return fault;
    SetupLoad(slot, kCableList);
    fault = CheckTable("cable load", slot);
    if (!fault.empty()) return fault;
  }
  // Loading only reads the setup area: nothing past it has moved.
  for (uint32_t w = kNvResultData; w < kNvResultData + 64; ++w) {
    if (NvWords[w] != 0) return "a load wrote word " + std::to_string(w);
  }
  return {};
}
