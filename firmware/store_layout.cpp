/*
 * Hashes the store's layout into 32 bits in a fixed order: first the word-map positions, sizes and
 * limits, then each parameter's id, type bits and stored width, then every storage code pair.
 * KeepInstrumentMemory hands that number to the settings store as its stamp, so a store is judged
 * by layout rather than by build.
 */
#include "firmware/store_layout.h"

#include "measure/meas_result.h"
#include "results/result_memory.h"
#include "results/result_params.h"
#include "settings/nv_map.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "settings/setups.h"

namespace {

// FNV-1a over 32-bit numbers.
struct Fingerprint {
  // The FNV-1a 32-bit offset basis; the multiplier below is the FNV prime.
  uint32_t hash = 2166136261u;
  void Add(int64_t value) {
    // Only the low four bytes are fed, low byte first: 0x0102 feeds 0x02, 0x01, 0, 0, and any bits
    // above 32 are dropped.
    for (int i = 0; i < 4; ++i) {
      hash ^= static_cast<uint32_t>(value >> (8 * i)) & 0xFF;
      hash *= 16777619u;
    }
  }
};

}  // namespace

uint32_t StoreLayoutVersion() {
  Fingerprint f;
  for (int64_t n :
       {int64_t{kStoreLayoutRevision}, int64_t{kNvUsbOptions}, int64_t{kNvNetworkName},
        int64_t{kNvNetworkPassword}, int64_t{kNvWorkingData}, int64_t{kNvResultDirectory},
        int64_t{kNvBuildStamp}, int64_t{kNvSetupCount}, int64_t{kNvSetupSlots},
        int64_t{kNvSetupBudget}, int64_t{kNvResultData}, int64_t{kParamCount},
        int64_t{settingsWords}, int64_t{setupWords}, int64_t{maxSetups}, int64_t{kMaxResults},
        int64_t{kMeasResultWords}, int64_t{kCompanionWords}})
    f.Add(n);
  // Table order counts: swapping two parameters changes the hash even when the set of parameters
  // stays the same.
  for (int p = 0; p < kParamCount; ++p) {
    f.Add(ParamInitTable[p].id);
    f.Add(ParamInitTable[p].flags & PF_TYPE_MASK);
    f.Add(ParamStoredWords(ParamInitTable[p]));
  }
  for (const StorageCodePair& pair : StorageCodeTable) {
    f.Add(pair.code);
    f.Add(pair.text);
  }
  return f.hash;
}

void KeepInstrumentMemory() {
  UseLayoutStamp(StoreLayoutVersion());
}
