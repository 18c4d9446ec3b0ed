/*
 * Tests the setup file form from both ends: what FormatSetupFile writes must come back unchanged
 * through ParseSetupFile, and ParseSetupFile must refuse every single-byte change, every
 * shortening, another header, CRLF line ends and files past the entry, word or parameter-number
 * limits.
 */
#include "host/setup_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Entries of three widths, with words of 0x0000 and 0xFFFF, so zero padding and the largest word
// both have to survive the round trip.
const std::vector<SetupFileEntry> kEntries = {
    {268, {0x4741, 0x0000, 0x1234}},
    {257, {0xFFFF, 0x0001}},
    {2, {0x000D}},
};

TEST(SetupFile, ReadsBackWhatItWrites) {
  const std::string file = FormatSetupFile(kEntries);
  // Forty bytes cover the 15-byte header line, the 19-byte first entry line and "257 FF", so zeros
  // are kept and digits are upper case.
  EXPECT_EQ(file.substr(0, 40), "KORVAN-SETUP 1\n268 4741 0000 1234\n257 FF");
  const auto back = ParseSetupFile(file);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), kEntries.size());
  for (size_t i = 0; i < kEntries.size(); ++i) {
    EXPECT_EQ((*back)[i].paramId, kEntries[i].paramId);
    EXPECT_EQ((*back)[i].words, kEntries[i].words);
  }
}

// Any one byte changed, and any shortening, is noticed: the checksum or the form refuses it.
TEST(SetupFile, RefusesEveryChangedByteAndEveryCut) {
  const std::string file = FormatSetupFile(kEntries);
  for (size_t i = 0; i < file.size(); ++i) {
    // A digit, a hex letter, both separators and a byte outside the form; a change that still fits
    // the form must be caught by the CRC.
    for (char replacement : {'0', 'A', ' ', '\n', 'x'}) {
      if (file[i] == replacement) continue;
      std::string damaged = file;
      damaged[i] = replacement;
      EXPECT_FALSE(ParseSetupFile(damaged).has_value()) << "byte " << i << " -> " << replacement;
    }
  }
  // Every proper prefix, the empty one included, must be refused.
  for (size_t n = 0; n < file.size(); ++n)
    EXPECT_FALSE(ParseSetupFile(file.substr(0, n)).has_value()) << "cut to " << n;
  // Even one byte after the checksum line makes the file foreign.
  EXPECT_FALSE(ParseSetupFile(file + "\n").has_value());
}

TEST(SetupFile, RefusesForeignForms) {
  std::string otherVersion = FormatSetupFile(kEntries);
  // Index 13 is the version digit of "KORVAN-SETUP 1".
  otherVersion[13] = '2';
  const std::vector<std::string> foreign = {
      "",
      otherVersion,
      "PK\x03\x04",
      "KORVAN-SETUP 1\r\n268 0000\r\nCRC32 00000000\r\n",
  };
  for (const std::string& f : foreign) EXPECT_FALSE(ParseSetupFile(f).has_value()) << f;
}

TEST(SetupFile, LimitsItsEntries) {
  std::vector<SetupFileEntry> many(kSetupFileMaxEntries + 1, SetupFileEntry{5, {1}});
  EXPECT_FALSE(ParseSetupFile(FormatSetupFile(many)).has_value());
  many.pop_back();
  EXPECT_TRUE(ParseSetupFile(FormatSetupFile(many)).has_value());
  const std::vector<SetupFileEntry> wide = {{5, std::vector<uint16_t>(kSetupFileMaxWords + 1, 7)}};
  EXPECT_FALSE(ParseSetupFile(FormatSetupFile(wide)).has_value());
  // Parameter numbers 0 and 65536 are written by FormatSetupFile but refused on reading.
  for (int32_t id : {0, 65536}) {
    EXPECT_FALSE(ParseSetupFile(FormatSetupFile({{id, {1}}})).has_value()) << id;
  }
}

}  // namespace
