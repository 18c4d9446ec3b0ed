// The measurement working data: the few values of the measurement engine that survive a power
// cycle (the DMM loop-resistance limit and tone switch, the multi-section cable table and the
// loaded-cable record), kept as one block of the store and mirrored here while the instrument
// is on.
#pragma once
#include <cstdint>

constexpr int kWorkingDataWords = 173;  // store words 256-428
constexpr uint32_t kWorkingDataMarker = 0x55AA;

// Word offsets inside the block.
enum : int32_t {
  WD_MARKER = 0,          // 32-bit, low word first
  WD_LOOP_LIMIT = 2,      // float, ohms
  WD_RESERVED_1 = 4,      // float
  WD_RESERVED_2 = 6,      // float
  WD_RESERVED_3 = 8,      // float
  WD_TONE = 10,           // 32-bit switch
  WD_TEST_LEADS = 12,     // 4 floats
  WD_RESERVED_4 = 20,     // 4 floats
  WD_SECTIONS = 28,       // 10 records of 13 words; the first word of each is its length
  WD_LOADED_CABLE = 158,  // to the end of the block
};
constexpr int kSectionCount = 10;
constexpr int kSectionWords = 13;
constexpr int16_t kSectionMaxLength = 10000;

struct WorkingDataRecord {
  uint16_t words[kWorkingDataWords];
};
extern WorkingDataRecord workingData;

float WorkingFloat(int32_t word);
void SetWorkingFloat(int32_t word, float value);
uint32_t WorkingLong(int32_t word);
void SetWorkingLong(int32_t word, uint32_t value);
int16_t SectionLength(int section);

// The first step of the main menu: the block from the store, or the defaults when its marker
// is wrong; sections from the first impossible length on are emptied. Whether the stored block
// was valid (its marker right), which the cable library's start-up goes by.
bool LoadWorkingData();
// The last step of a power-on: the block back to the store.
void SaveWorkingData();

void ResetWorkingDataState();
