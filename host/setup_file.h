// A stored setup as a file on the USB stick: text, one line per parameter, closed by a checksum.
//
//   KORVAN-SETUP 1
//   268 4143 4C42 2045 0000 0000 0000 0000 0000
//   257 1C20 5A11
//   ...
//   CRC32 1A2B3C4D
//
// Each parameter line is the parameter's number (its catalogue number, decimal) and then the
// words it takes in a setup slot, four upper-case hex digits each, separated by one blank. The
// CRC32 line holds the CRC-32 of every byte before it, in eight upper-case hex digits. Lines end
// with LF. Which parameters a setup holds and in which order belongs to the firmware; this file
// only writes and reads the form.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SetupFileEntry {
  int32_t paramId;
  std::vector<uint16_t> words;
};

constexpr size_t kSetupFileMaxEntries = 64;
constexpr size_t kSetupFileMaxWords = 64;  // per entry

std::string FormatSetupFile(const std::vector<SetupFileEntry>& entries);
// The entries of a file in exactly the form above; nothing for anything else (another header,
// a damaged line, a wrong checksum, more than kSetupFileMaxEntries entries or
// kSetupFileMaxWords words in one, bytes after the checksum line).
std::optional<std::vector<SetupFileEntry>> ParseSetupFile(std::string_view bytes);
