#include "firmware/store_layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/nv_words.h"
#include "settings/nv_map.h"
#include "settings/settings_store.h"
#include "tests/support/all_state_reset_fixture.h"

namespace {

std::string StoredStamp() {
  std::string s;
  for (uint32_t i = 0; i < kBuildStampWords; ++i) {
    const auto w = static_cast<uint16_t>(NvReadWord(kNvBuildStamp + i));
    s += static_cast<char>(w & 0xFF);
    s += static_cast<char>(w >> 8);
  }
  return s;
}

void WriteStamp(const char* stamp) {
  for (uint32_t i = 0; i < kBuildStampWords; ++i)
    NvWords[kNvBuildStamp + i] = static_cast<int16_t>(static_cast<uint8_t>(stamp[2 * i]) |
                                                      static_cast<uint8_t>(stamp[2 * i + 1]) << 8);
}

using StoreLayoutTest = AllStateResetFixture;

// With a kept memory the layout, not the build time, decides: a store this layout wrote is the
// program's whatever build wrote it; one a build wrote under the build-time rule is not.
TEST_F(StoreLayoutTest, WithAKeptMemoryTheLayoutStampDecides) {
  char layout[32];
  std::snprintf(layout, sizeof layout, "LAYOUT %08X     ", StoreLayoutVersion());
  ASSERT_EQ(std::string(layout).size(), 20u);

  EXPECT_EQ(ParamTableRebuild(0), 1);  // the program's own rule: an empty store is foreign
  EXPECT_EQ(StoredStamp(), BuildStamp);
  KeepInstrumentMemory();
  EXPECT_EQ(ParamTableRebuild(0), 1);  // a build stamp is foreign to the layout rule
  EXPECT_EQ(StoredStamp(), layout);
  EXPECT_EQ(ParamTableRebuild(0), 0);
  WriteStamp(layout);  // as an older build of the same layout wrote it
  EXPECT_EQ(ParamTableRebuild(0), 0);
  WriteStamp("LAYOUT 00000000     ");  // another layout
  EXPECT_EQ(ParamTableRebuild(0), 1);
}

}  // namespace
