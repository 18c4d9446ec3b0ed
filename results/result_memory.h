// The result memory: stored results as runs of chunks in the result area of the store, indexed
// by a directory; loading, deletion and the check at power-on. Saving is in result_save.h, the
// parameters of a result in result_params.h, showing a recalled one in show_result.h.
#pragma once
#include <cstdint>

#include "host/key_queue.h"
#include "results/result_chunks.h"

constexpr int32_t kMaxResults = 200;
constexpr uint32_t kResultAreaStart = 2560;  // start[0], always
constexpr uint32_t kResultAreaEnd = 65536;   // no result passes this word
constexpr int32_t kDirectoryWords = 404;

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

// The directory words as they lie in the store (count, reserved, then each start low word
// first), and back.
void DirectoryToWords(const ResultDirectory& directory, uint16_t words[kDirectoryWords]);
void DirectoryFromWords(const uint16_t words[kDirectoryWords], ResultDirectory& directory);
void ResultDirectoryWrite();

// 1, or 0 when the chunk would end beyond the result area.
int32_t ResultAppendChunk(const uint16_t* chunk);
// Loads result i into the parameter table, the result record and its companion block: 1, or 0
// when there is no such result or its chunks are damaged (what was read stays applied).
int32_t ResultLoad(int32_t i);
// Applies the first parameter chunk of result i to the parameter table (what a list of the
// stored results shows of it): 1, or 0 when there is no such result or the chunk is damaged.
int32_t ResultLoadParams(int32_t i);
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
