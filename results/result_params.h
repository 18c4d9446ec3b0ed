// The parameters of a result under storage codes that do not depend on the numbering of the
// catalogue: a result's parameter chunks, and the MEASURING MODE a result is listed under.
#pragma once
#include <cstdint>

#include "results/result_chunks.h"

// Storage codes: a parameter or a choice value as results store it.
struct StorageCodePair {
  uint16_t code;
  int32_t text;
};
constexpr int kStorageCodeCount = 46;
extern const StorageCodePair StorageCodeTable[kStorageCodeCount];
extern const uint16_t ResultExcludedCodes[3];

// Fills buffer (512 words) as one parameter chunk from table position first on: 0 when every
// parameter was written, else the position to go on from in a further chunk.
int32_t ParamsSerialize(uint16_t buffer[kChunkMaxWords], int32_t first);
// Applies a parameter chunk (at most its first 512 words are read) to the parameter table; a
// chunk of another kind is ignored.
void ParamsDeserialize(const uint16_t chunk[kChunkMaxWords]);
// The MEASURING MODE value of a MeasMode, or 0 for a mode the list does not name.
int32_t MeasuringModeOf(int16_t mode);
// MeasMode to MEASURING MODE; a mode not listed leaves it as it is.
void SetMeasuringModeFromMeasMode();
