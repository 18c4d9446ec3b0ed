// The result memory: stored results as runs of chunks in the result area of the store, indexed
// by a directory; the parameters of a result under storage codes that do not depend on the
// numbering of the catalogue; saving (and the trial save a test makes before it starts),
// recall, deletion and the check at power-on.
#pragma once
#include <cstdint>

#include "host/key_queue.h"

constexpr int32_t kMaxResults = 200;
constexpr uint32_t kResultAreaStart = 2560;  // start[0], always
constexpr uint32_t kResultAreaEnd = 65536;   // no result passes this word
constexpr int32_t kDirectoryWords = 404;
constexpr int32_t kChunkMaxWords = 512;
constexpr int32_t kChunkMinWords = 2;

// Chunk kinds, bits 0-6 of the chunk's byte 2.
constexpr uint16_t CHUNK_PARAMS = 0x6E;
constexpr uint16_t CHUNK_DATA = 0x12;

// The directory as it is kept in working memory; written back whole after every change.
struct ResultDirectory {
  uint16_t count;
  uint16_t reserved;
  uint32_t start[kMaxResults + 1];  // start[i + 1] is the word after result i
};

struct ResultMemoryRecord {
  ResultDirectory directory;
  int32_t currentResult;  // the result being written, recalled or deleted
  uint32_t loads;         // results loaded whole since the reset (recalled), for diagnosis
};
extern ResultMemoryRecord resultMemory;

// Storage codes: a parameter or a choice value as results store it.
struct StorageCodePair {
  uint16_t code;
  int32_t text;
};
constexpr int kStorageCodeCount = 46;
extern const StorageCodePair StorageCodeTable[kStorageCodeCount];
extern const uint16_t ResultExcludedCodes[3];

// The directory words as they lie in the store (count, reserved, then each start low word
// first), and back.
void DirectoryToWords(const ResultDirectory& directory, uint16_t words[kDirectoryWords]);
void DirectoryFromWords(const uint16_t words[kDirectoryWords], ResultDirectory& directory);
void ResultDirectoryWrite();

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

// 1, or 0 when the chunk would end beyond the result area.
int32_t ResultAppendChunk(const uint16_t* chunk);
// 0 refused (message shown), 1 no room but go on (automatic only), 2 written.
int32_t ResultWriteHeader(int32_t automatic);
// Automatic (the trial save before a test): 0 do not start, 1 no room but start, 2 room.
// Interactive (the SAVE RESULT screen): 0 not saved, 2 saved.
int32_t ResultSave(int32_t automatic);
// Loads result i into the parameter table, the result record and its companion block: 1, or 0
// when there is no such result or its chunks are damaged (what was read stays applied).
int32_t ResultLoad(int32_t i);
// Applies the first parameter chunk of result i to the parameter table (what a list of the
// stored results shows of it): 1, or 0 when there is no such result or the chunk is damaged.
int32_t ResultLoadParams(int32_t i);
// ResultLoad, then the result as the result screen shows it.
int32_t ResultRecall(int32_t i);
// 1 when currentResult was deleted; later results move down.
int32_t ResultDelete(int32_t ask);
int32_t ResultsErase(int32_t ask);
// At power-on: cuts the directory back to its last sound result, or erases a directory that
// cannot be right.
void ResultsCheck();
uint32_t ResultFreeWords();
// Whether results 0 ... count - 1 follow one another from word 2560 with sound chunk runs.
bool ResultDirectorySound(const ResultDirectory& directory);

void ResetResultMemoryState();
