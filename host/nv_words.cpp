#include "host/nv_words.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "host/all_zero.h"

int16_t NvWords[kNvWordCount];

namespace {
// Whether the store has been reset in this run of the program. The words are zero when the
// program starts, so its first reset has nothing to clear and does not read them: reading 512 KB
// never touched costs a page fault every 4 KB, a third of those of a start-up. This holds
// because nothing writes the store before the first reset: the programs reset before they start
// the instrument, and every test and fuzz entry resets before it touches the store.
bool resetBefore = false;

// Word ranges are cut at the end of the store so that no caller can reach past it.
uint32_t Clamp(uint32_t first, uint32_t count) {
  if (first >= kNvWordCount) return 0;
  return std::min(count, kNvWordCount - first);
}
}  // namespace

int16_t NvReadWord(uint32_t index) {
  return index < kNvWordCount ? NvWords[index] : 0;
}

uint32_t NvReadWords(int16_t* destination, uint32_t first, uint32_t count) {
  uint32_t n = Clamp(first, count);
  std::memcpy(destination, NvWords + first, n * sizeof(int16_t));
  return n;
}

uint32_t NvWriteWords(uint32_t first, const int16_t* source, uint32_t count) {
  uint32_t n = Clamp(first, count);
  std::memcpy(NvWords + first, source, n * sizeof(int16_t));
  return n;
}

void NvCopyWords(uint32_t destination, uint32_t source, uint32_t count) {
  uint32_t n = std::min(Clamp(destination, count), Clamp(source, count));
  // Word by word upwards from the lowest index, as the store does it (an overlapping copy to a
  // higher index repeats the pattern).
  for (uint32_t i = 0; i < n; ++i) NvWords[destination + i] = NvWords[source + i];
}

void GetBootVersion(char* destination) {
  std::memcpy(destination, "1.0", 4);
}

void ResetNvState() {
  if (!std::exchange(resetBefore, true)) return;  // still zero from the program's start
  // A later reset clears the store only when something was written.
  if (!AllZero(NvWords, sizeof NvWords))
    std::fill(std::begin(NvWords), std::end(NvWords), int16_t{0});
}
