/*
 * Keeps results in store words 2560 up to 65536, packed one after another, each a run of chunks
 * whose first word is the chunk's length. The directory in resultMemory gives result i the words
 * from start[i] to start[i + 1], and ResultDirectoryWrite lays the whole of it out as 404 words at
 * kNvResultDirectory after each change. At power-on ResultsCheck reads those words back and walks
 * each chunk run, keeping only results that check out. ResultLoad and ResultLoadParams read chunks
 * back within the directory's bounds.
 */
#include "results/result_memory.h"

#include <algorithm>
#include <cstring>

#include "host/nv_words.h"
#include "measure/meas_result.h"
#include "results/result_params.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "ui/catalogue.h"
#include "ui/message_box.h"

ResultMemoryRecord resultMemory;

namespace {

ResultDirectory& Dir() {
  return resultMemory.directory;
}

// Store words are signed; a negative one comes back as 32768 or more, which every 2 ... 512 length
// test rejects.
uint16_t StoreWord(uint32_t index) {
  return static_cast<uint16_t>(NvReadWord(index));
}

void ReadChunk(uint32_t at, uint16_t buffer[kChunkMaxWords], uint32_t words) {
  NvReadWords(reinterpret_cast<int16_t*>(buffer), at, words);
}

// The end of the chunk run from first, or 0 when a length word is out of 2 ... 512 or the run
// passes end.
uint32_t WalkChunks(uint32_t first, uint32_t end) {
  // Example: chunks of 512 and 88 words from 3000 reach 3600. With end 3600 that is returned, and
  // with end 3599 the walk also returns 3600, which callers reject by comparing it with end.
  uint32_t p = first;
  while (p < end) {
    uint16_t length = StoreWord(p);
    if (length < kChunkMinWords || length > kChunkMaxWords) return 0;
    p += length;
  }
  return p;
}

// Entries 0 ... n - 1 that are sound, counted from the first.
int32_t SoundEntries(const ResultDirectory& d, int32_t n) {
  uint32_t position = kResultAreaStart;
  int32_t sound = 0;
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t first = d.start[i], end = d.start[i + 1];
    // An entry must begin where the one before ended, hold at least one word and stay in the area;
    // the first failure ends the count.
    if (first != position || first >= end || end > kResultAreaEnd) break;
    if (WalkChunks(first, end) != end) break;
    position = end;
    ++sound;
  }
  return sound;
}

}  // namespace

// 404 words: count, reserved, then 201 starts of two words each, so start[200] lies in words 402
// and 403.
void DirectoryToWords(const ResultDirectory& d, uint16_t words[kDirectoryWords]) {
  words[0] = d.count;
  words[1] = d.reserved;
  for (int i = 0; i <= kMaxResults; ++i) {
    words[2 + 2 * i] = static_cast<uint16_t>(d.start[i]);
    words[3 + 2 * i] = static_cast<uint16_t>(d.start[i] >> 16);
  }
}

void DirectoryFromWords(const uint16_t words[kDirectoryWords], ResultDirectory& d) {
  d.count = words[0];
  d.reserved = words[1];
  for (int i = 0; i <= kMaxResults; ++i) {
    d.start[i] = words[2 + 2 * i] | uint32_t{words[3 + 2 * i]} << 16;
  }
}

void ResultDirectoryWrite() {
  uint16_t words[kDirectoryWords];
  DirectoryToWords(Dir(), words);
  NvWriteWords(kNvResultDirectory, reinterpret_cast<const int16_t*>(words), kDirectoryWords);
}

bool ResultDirectorySound(const ResultDirectory& d) {
  if (d.count > kMaxResults || d.start[0] != kResultAreaStart) return false;
  return SoundEntries(d, d.count) == d.count;
}

uint32_t ResultFreeWords() {
  const ResultDirectory& d = Dir();
  if (d.count >= kMaxResults) return 0;
  return d.start[d.count] < kResultAreaEnd ? kResultAreaEnd - d.start[d.count] : 0;
}

int32_t ResultAppendChunk(const uint16_t* chunk) {
  // Writes at the end of result currentResult, so currentResult must be 0 ... 199; count is not
  // changed. Example: currentResult 2 with start[3] 4000 puts a 300-word chunk at 4000 ... 4299
  // and makes start[3] 4300.
  const int32_t next = resultMemory.currentResult + 1;
  if (next < 1 || next > kMaxResults) return 0;
  uint32_t& end = Dir().start[next];
  const uint16_t length = chunk[0];
  if (end + length > kResultAreaEnd) return 0;
  NvWriteWords(end, reinterpret_cast<const int16_t*>(chunk), length);
  end += length;
  ResultDirectoryWrite();
  return 1;
}

int32_t ResultsErase(int32_t ask) {
  if (ask != 0 && AskConfirm(TX_EMPTY, TX_ERASE_RESULTS_PAGE) == 0) return 0;
  Dir().count = 0;
  Dir().reserved = 0;
  Dir().start[0] = kResultAreaStart;
  ResultDirectoryWrite();
  return 1;
}

int32_t ResultDelete(int32_t ask) {
  if (ask != 0 && AskConfirm(TX_DELETE, TX_DELETE_RESULT_PAGE) == 0) return 0;
  ResultDirectory& d = Dir();
  const int32_t i = resultMemory.currentResult;
  if (i < 0 || i >= d.count) return 0;
  // Moves all words after result i down over it and lowers each later start by its size. Example:
  // sizes 300, 400 and 500 with i 0 move 900 words from 2860 to 2560, giving starts 2960 and 3460.
  if (i != d.count - 1) {
    const uint32_t size = d.start[i + 1] - d.start[i];
    const uint32_t end = d.count == kMaxResults ? kResultAreaEnd : d.start[d.count];
    NvCopyWords(d.start[i], d.start[i + 1], end - d.start[i + 1]);
    for (int32_t j = i + 1; j < d.count; ++j) d.start[j] = d.start[j + 1] - size;
  }
  --d.count;
  d.reserved = 0;
  ResultDirectoryWrite();
  return 1;
}

void ResultsCheck() {
  uint16_t words[kDirectoryWords];
  NvReadWords(reinterpret_cast<int16_t*>(words), kNvResultDirectory, kDirectoryWords);
  ResultDirectory& d = Dir();
  DirectoryFromWords(words, d);
  // These cannot be mended entry by entry, so the whole directory is erased without asking.
  if (d.count > kMaxResults || d.start[0] != kResultAreaStart) {
    ResultsErase(0);
    return;
  }
  // A save that was under way when the power went may have left one more entry to look at.
  const int32_t count = d.count;
  // Example: count 2 with reserved set gives n 3. When entry 2 fails, count stays 2 and only
  // reserved is cleared.
  const int32_t n = count + (d.reserved != 0 && count < kMaxResults ? 1 : 0);
  const int32_t sound = SoundEntries(d, n);
  bool changed = false;
  if (sound < count) {
    d.count = static_cast<uint16_t>(sound);
    changed = true;
  }
  if ((sound < n || n != count + 1) && d.reserved != 0) {
    d.reserved = 0;
    changed = true;
  }
  if (changed) ResultDirectoryWrite();
}

int32_t ResultLoad(int32_t i) {
  const ResultDirectory& d = Dir();
  if (i < 0 || i >= d.count) return 0;
  resultMemory.currentResult = i;
  ++resultMemory.loads;
  const uint32_t end = std::min<uint32_t>(d.start[i + 1], kResultAreaEnd);
  uint32_t p = d.start[i];
  uint16_t chunk[kChunkMaxWords];

  // Reads the chunk at p into chunk: its length, or 0 when it is damaged.
  auto next = [&]() -> uint32_t {
    if (p >= end) return 0;
    uint32_t length = StoreWord(p);
    if (length < kChunkMinWords || length > kChunkMaxWords || p + length > end) return 0;
    ReadChunk(p, chunk, length);
    return length;
  };

  uint32_t length;
  // The first chunk of another kind is taken as data chunk A; a damaged chunk ends the loop with
  // length 0.
  while ((length = next()) != 0 && (chunk[1] & 0x7F) == CHUNK_PARAMS) {
    ParamsDeserialize(chunk);
    p += length;
  }
  UpdateWireResistance();
  if (length == 0) return 0;

  // Data chunk A: the result record; data chunk B: the words of the companion block it holds.
  const uint32_t recordWords = std::min<uint32_t>(length - 2, kMeasResultWords);
  std::memcpy(MeasResult.words, chunk + 2, recordWords * 2);
  p += length;
  if ((length = next()) == 0) return 0;
  const uint32_t companionWords = std::min<uint32_t>(length - 2, kCompanionWords);
  std::memcpy(MeasResult.words + kMeasResultWords, chunk + 2, companionWords * 2);
  return 1;
}

int32_t ResultLoadParams(int32_t i) {
  const ResultDirectory& d = Dir();
  if (i < 0 || i >= d.count) return 0;
  const uint32_t first = d.start[i];
  const uint32_t end = std::min<uint32_t>(d.start[i + 1], kResultAreaEnd);
  if (first >= end) return 0;
  const uint32_t length = StoreWord(first);
  if (length < kChunkMinWords || length > kChunkMaxWords || first + length > end) return 0;
  uint16_t chunk[kChunkMaxWords];
  ReadChunk(first, chunk, length);
  if ((chunk[1] & 0x7F) != CHUNK_PARAMS) return 0;
  ParamsDeserialize(chunk);
  return 1;
}

void ResetResultMemoryState() {
  resultMemory = {};
  resultMemory.directory.start[0] = kResultAreaStart;
}
