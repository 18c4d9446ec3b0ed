// What a monkey run reached: every measuring screen that measured, the result memory's saves,
// recalls, deletions and a full memory, the multi-section cable saved, opened and cleared. The
// instrument is looked at between keys, by its records alone, so the counts do not depend on the
// language.
#pragma once
#include <cstdint>
#include <iosfwd>

struct MonkeyReach {
  static constexpr int kScreens = 15;
  uint64_t measured[kScreens] = {};  // looks that found the screen measuring
  uint64_t resultsSaved = 0, resultsRecalled = 0, resultsDeleted = 0, resultsErased = 0;
  uint64_t memoryFull = 0;  // steps that found no room for another result
  uint64_t sectionsSaved = 0, sectionsOpened = 0, sectionsCleared = 0;

  // Compares the instrument with what it was at the last look.
  void Look();
  // One line per kind: "monkey: measured ..." with every screen's count (a screen never reached
  // reads 0), then the result memory and the multi-section cable; then either "monkey: reached
  // every measuring screen, ..." or "monkey: never reached ..." naming what was not.
  void Report(std::ostream& out) const;

 private:
  uint32_t readings_ = 0, startTick_ = 0;
  uint32_t count_ = 0, loads_ = 0;
  uint32_t largestResult_ = 0;
  bool full_ = false, sections_ = false, editorOpen_ = false;
};

// The name of measuring screen i (0 ... kScreens - 1), as the report prints it.
const char* MonkeyScreenName(int i);
