/*
 * Looks at the instrument's records between keys and turns what changed since the last look into
 * counts, which Report then prints together with the list of what was never reached. Each private
 * field holds the value seen at the previous look, so every call to Look compares against that
 * value and then replaces it. Most counts rise only on a change or an edge, not on every look that
 * finds a state.
 */
#include "app/cli/monkey_reach.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "cables/cable_library.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/working_data.h"
#include "results/result_memory.h"

namespace {

// A measuring screen as the records show it: the measurement mode it sets and, for the DMM
// screens that share one mode, the command it starts (0: any).
struct ScreenRow {
  const char* name;
  int16_t mode;
  // 0 matches any running command. The DMM rows all share MM_DMM, so a DMM reading counts only on
  // the row whose flags equal driver.command exactly.
  MeasCommand command;
};
// The row order is the order of the report and the index that MonkeyScreenName takes.
constexpr ScreenRow kScreenRows[MonkeyReach::kScreens] = {
    {.name = "AC-DC", .mode = MM_ACDC, .command = 0},
    {.name = "loop", .mode = MM_LOOP, .command = 0},
    {.name = "R-difference", .mode = MM_RDIFF, .command = 0},
    {.name = "insulation", .mode = MM_INSULATION, .command = 0},
    {.name = "2-wire", .mode = MM_C2W, .command = 0},
    {.name = "2-wire-gnd", .mode = MM_C2W_GND, .command = 0},
    {.name = "C-balance", .mode = MM_CBALANCE, .command = 0},
    {.name = "Murray", .mode = MM_MURRAY, .command = 0},
    {.name = "3-point", .mode = MM_THREE_POINT, .command = 0},
    {.name = "Kuepfmueller", .mode = MM_KUEPFMUELLER, .command = 0},
    {.name = "interruption", .mode = MM_INTERRUPTION, .command = 0},
    {.name = "DMM-voltage", .mode = MM_DMM, .command = MC_VABF},
    {.name = "DMM-loop", .mode = MM_DMM, .command = MC_DMM_LOOP},
    {.name = "DMM-insulation", .mode = MM_DMM, .command = MC_B_A_R | MC_INSULATION_VOLTAGE},
    {.name = "DMM-capacitance", .mode = MM_DMM, .command = MC_B_A_LA},
};

// Drives the saved and cleared edges in Look: true as soon as any section has a positive length.
bool AnySection() {
  for (int s = 0; s < kSectionCount; ++s)
    if (SectionLength(s) > 0) return true;
  return false;
}

}  // namespace

// The index is not range-checked, so the caller must keep i in 0 to kScreens - 1.
const char* MonkeyScreenName(int i) {
  return kScreenRows[i].name;
}

void MonkeyReach::Look() {
  // A reading taken, a live reading given or a command started since the last look.
  if (driver.readings != readings_ || driver.startTick != startTick_) {
    readings_ = driver.readings;
    startTick_ = driver.startTick;
    for (int i = 0; i < kScreens; ++i) {
      const ScreenRow& row = kScreenRows[i];
      if (row.mode == CurrentMeasMode() && (row.command == 0 || row.command == driver.command))
        ++measured[i];
    }
  }

  const ResultDirectory& d = resultMemory.directory;
  if (d.count > count_) {
    resultsSaved += d.count - count_;
    // Only the newest entry is sized: with start[3] = 120 and start[2] = 100, the new result takes
    // 20 words.
    largestResult_ = std::max(largestResult_, d.start[d.count] - d.start[d.count - 1]);
  } else if (d.count + 1u == count_) {
    ++resultsDeleted;
  } else if (d.count < count_) {
    ++resultsErased;
  }
  count_ = d.count;
  if (resultMemory.loads != loads_) resultsRecalled += resultMemory.loads - loads_;
  loads_ = resultMemory.loads;
  // Full means the count is at its maximum, or the free words cannot hold the largest result seen
  // so far. Only the change into full is counted.
  const bool full = d.count >= kMaxResults || (d.count > 0 && ResultFreeWords() < largestResult_);
  memoryFull += full && !full_;
  full_ = full;

  const bool sections = AnySection();
  sectionsSaved += sections && !sections_;
  sectionsCleared += !sections && sections_;
  sections_ = sections;
  const bool open = cableLibrary.openEditors > 0;
  sectionsOpened += open && !editorOpen_;
  editorOpen_ = open;
}

void MonkeyReach::Report(std::ostream& out) const {
  out << "monkey: measured";
  for (int i = 0; i < kScreens; ++i) out << ' ' << kScreenRows[i].name << ' ' << measured[i];
  out << "\nmonkey: results saved " << resultsSaved << ", recalled " << resultsRecalled
      << ", deleted " << resultsDeleted << ", all erased " << resultsErased << ", the memory full "
      << memoryFull << " times\nmonkey: multi-section cable saved " << sectionsSaved
      << ", its editor opened " << sectionsOpened << ", cleared " << sectionsCleared << " times\n";
  std::string missing;
  // Joins the missing names with ", ", with no separator before the first.
  auto need = [&missing](bool reached, const char* what) {
    if (!reached) missing += std::string(missing.empty() ? "" : ", ") + what;
  };
  for (int i = 0; i < kScreens; ++i) need(measured[i] > 0, kScreenRows[i].name);
  need(resultsSaved > 0, "a saved result");
  need(resultsRecalled > 0, "a recalled result");
  need(resultsDeleted > 0, "a deleted result");
  need(memoryFull > 0, "a full result memory");
  need(sectionsSaved > 0, "a saved multi-section cable");
  need(sectionsOpened > 0, "the multi-section editor");
  need(sectionsCleared > 0, "a cleared multi-section cable");
  if (missing.empty())
    out << "monkey: reached every measuring screen, the result memory and the multi-section "
           "cable\n";
  else
    out << "monkey: never reached " << missing << "\n";
}
