/*
 * Checks the result record's byte layout and how ClearResults fills it. Each named offset is
 * written through MrSetFloat or MrSetShort, and the words are then read back as little-endian
 * bytes to see where the value landed. Offsets that are odd, negative or run past the end must
 * leave every word zero. ClearResults is run after each mode is set over a record filled with
 * 0x1234, so every word it writes shows against the fill.
 */
#include "measure/meas_result.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "firmware/reset_all.h"
#include "measure/meas_driver.h"
#include "measure/run_layouts.h"

namespace {

// The record as the bytes a stored copy holds: each word little-endian.
std::vector<uint8_t> RecordBytes() {
  // Serialises MeasResult.words low byte first, so a word 0xFFFE becomes FE then FF, and byte
  // offset n of the format is index n here.
  std::vector<uint8_t> bytes;
  for (uint16_t w : MeasResult.words) {
    bytes.push_back(static_cast<uint8_t>(w));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  }
  return bytes;
}

// Takes the float's four raw bytes, so the layout checks compare bit patterns rather than
// converted values.
std::vector<uint8_t> FloatBytes(float v) {
  uint8_t b[4];
  std::memcpy(b, &v, 4);  // the test host is little-endian, as the stored format
  return {b, b + 4};
}

class MeasResultTest : public ::testing::Test {
 protected:
  // Each test starts from a zeroed record and zeroed firmware state.
  void SetUp() override { ResetAllState(); }
};

TEST_F(MeasResultTest, FieldsLieAtTheirByteOffsets) {
  // Checked at compile time: the record's byte end is two bytes per word, and the companion words
  // follow it directly.
  static_assert(kMeasResultWords * 2 == MR_END);
  static_assert((kMeasResultWords + kCompanionWords) * 2 == MR_COMPANION_END);
  // Offsets as written in the format, not taken from the named constants.
  struct FloatField {
    int32_t offset, expected;
  };
  // Each named constant is paired with the byte offset the stored format puts it at, including the
  // Küpfmüller step marker from the run layouts.
  const FloatField floats[] = {
      {MR_RISO, 8},     {MR_R_AE, 12},  {MR_VDC_AB, 32},    {MR_V_BE2, 64},
      {MR_LXL, 70},     {MR_RL, 74},    {MR_RB, 86},        {MR_R_E, 94},
      {MR_DR, 98},      {MR_C_AB, 106}, {MR_CRATIO, 118},   {MR_BAL, 126},
      {MR_LENGTH, 130}, {MR_AUX, 146},  {MR_RUN_AREA, 198}, {kKuepfmuellerRunArea.stepMarker, 246},
  };
  for (const FloatField& f : floats) {
    // Reset per field, so only this field's four bytes can be non-zero.
    ResetAllState();
    // Every field gets its own value, for example 1.5e-3 × 9 = 0.0135 for offset 8, so a constant
    // that points at another field's bytes would fail.
    const float value = 1.5e-3f * static_cast<float>(f.expected + 1);
    MrSetFloat(f.offset, value);
    std::vector<uint8_t> bytes = RecordBytes();
    std::vector<uint8_t> want = FloatBytes(value);
    // The four bytes at the expected offset must equal the float's raw bytes.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + f.expected, bytes.begin() + f.expected + 4),
              want)
        << f.expected;
    // The getter must read the same value back from the same offset.
    EXPECT_EQ(MrFloat(f.offset), value);
  }
  struct ShortField {
    int32_t offset, expected;
  };
  const ShortField shorts[] = {
      {MR_HEADER, 0},       {MR_MEAS_MODE, 2},          {MR_VARIANT, 4},
      {MR_FLAGS, 6},        {MR_FAULTY_WIRE, 68},       {MR_SLAVE_CODE, 142},
      {MR_INPUT_MODE, 144}, {MR_CABLE_DATA_LEVEL, 342}, {MR_CABLE_KIND, 344},
  };
  for (const ShortField& f : shorts) {
    ResetAllState();
    MrSetShort(f.offset, -2);  // 0xFFFE
    std::vector<uint8_t> bytes = RecordBytes();
    // The low byte FE sits at the even offset and the high byte FF follows it.
    EXPECT_EQ(bytes[f.expected], 0xFE) << f.expected;
    EXPECT_EQ(bytes[f.expected + 1], 0xFF) << f.expected;
  }
}

TEST_F(MeasResultTest, OddOrOutsideOffsetsAreIgnored) {
  // A float here would need the bytes from MR_COMPANION_END - 2 to MR_COMPANION_END + 1, two bytes
  // past the end.
  MrSetFloat(MR_COMPANION_END - 2, 1.0f);
  // An odd offset falls between two words.
  MrSetShort(7, 5);
  MrSetShort(-2, 5);
  // None of the three writes may touch any word, and reading at the end offset itself yields 0.
  for (uint16_t w : MeasResult.words) EXPECT_EQ(w, 0);
  EXPECT_EQ(MrShort(MR_COMPANION_END), 0);
}

TEST_F(MeasResultTest, ClearResultsByMode) {
  struct Case {
    int16_t mode;
    int16_t variant;
    std::vector<int32_t> cleared;  // run-area floats set to NoValue besides the common ones
    std::vector<int32_t> kept;     // run-area floats left alone
  };
  const Case cases[] = {
      {MM_INSULATION, 1, {240, 252, 264, 276, 288, 300}, {222, 224, 226}},
      {MM_C2W_GND, 2, {222, 254, 274}, {226, 240}},
      {MM_C2W, 0, {222, 254, 274}, {226}},
      {MM_KUEPFMUELLER, 0, {222, 250, 266, 282, 286, 298, 310, 326}, {226, 302}},
      {MM_THREE_POINT, 0, {222, 226, 238, 250, 266, 282, 302}, {254}},
      {MM_LOOP, 0, {}, {222, 226, 240}},
  };
  for (const Case& c : cases) {
    ResetAllState();
    // Fill every word with a pattern that ClearResults never writes, so cleared and kept words can
    // be told apart.
    for (uint16_t& w : MeasResult.words) w = 0x1234;
    SetMeasMode(c.mode);
    ClearResults();
    EXPECT_EQ(MrShort(MR_VARIANT), c.variant) << c.mode;
    EXPECT_EQ(MrShort(MR_HEADER), 0);
    EXPECT_EQ(MrShort(MR_FLAGS), 0);
    EXPECT_EQ(MrShort(MR_CABLE_DATA_LEVEL), 2);
    EXPECT_EQ(MrShort(MR_CABLE_KIND), 0);
    EXPECT_EQ(MrShort(MR_MEAS_MODE), c.mode);
    // Every float from byte 8 to byte 64 is cleared in all modes.
    for (int32_t offset = 8; offset <= 64; offset += 4) EXPECT_EQ(MrFloat(offset), NoValue);
    for (int32_t offset : {102, 70, 74, 130, 146, 194, 198, 230, 246, 262}) {
      // A mode's own float may start in the middle of a common one (108 clears 264 after 262).
      bool overlapped = false;
      // The insulation mode clears 264, which is 262 + 2, so the upper half of the common float at
      // 262 is overwritten and 262 is not checked.
      for (int32_t own : c.cleared) overlapped = overlapped || own == offset + 2;
      if (!overlapped) {
        EXPECT_EQ(MrFloat(offset), NoValue) << c.mode << " @" << offset;
      }
    }
    for (int32_t offset : c.cleared)
      EXPECT_EQ(MrFloat(offset), NoValue) << c.mode << " @" << offset;
    for (int32_t offset : c.kept) {
      // Kept fields are checked as raw words: byte offset 226 is word 113, which must still hold
      // the fill.
      EXPECT_EQ(MeasResult.words[offset / 2], 0x1234) << c.mode << " @" << offset;
    }
    // Never cleared: input mode, ΔR, the reserved words at 90 and 134-141.
    for (int32_t offset : {int32_t{MR_INPUT_MODE}, int32_t{MR_DR}, MR_DR + 2, 90, 92, 134, 140}) {
      EXPECT_EQ(MeasResult.words[offset / 2], 0x1234) << c.mode << " @" << offset;
    }
  }
}

}  // namespace
