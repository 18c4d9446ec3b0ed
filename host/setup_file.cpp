/*
 * Writes and reads a setup file: a header line, one line per parameter giving its decimal id and
 * its words as four upper-case hex digits each, then a CRC32 line covering everything before it.
 * Parsing is strict. A file that is cut short, altered, or not in exactly the form FormatSetupFile
 * produces gives nullopt, never a partial list.
 */
#include "host/setup_file.h"

#include <cstdio>

#include "host/crc32.h"

namespace {

constexpr std::string_view kHeader = "KORVAN-SETUP 1\n";
constexpr std::string_view kChecksum = "CRC32 ";

// Only upper-case digits are accepted, matching the %04X and %08X output.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Exactly `digits` upper-case hex digits at the front of text.
std::optional<uint32_t> Hex(std::string_view text, size_t digits) {
  if (text.size() < digits) return std::nullopt;
  uint32_t v = 0;
  for (size_t i = 0; i < digits; ++i) {
    const int d = HexDigit(text[i]);
    if (d < 0) return std::nullopt;
    v = v << 4 | static_cast<uint32_t>(d);
  }
  return v;
}

// "id w w w": a decimal id from 1 to 65535 without leading zeros, then at least one word.
std::optional<SetupFileEntry> Line(std::string_view line) {
  SetupFileEntry entry{0, {}};
  size_t i = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    // A leading zero is refused, which also refuses an id of 0.
    if (i == 0 && line[i] == '0') return std::nullopt;
    entry.paramId = entry.paramId * 10 + (line[i] - '0');
    if (entry.paramId > 65535) return std::nullopt;
    ++i;
  }
  if (i == 0) return std::nullopt;
  while (i < line.size()) {
    if (line[i] != ' ') return std::nullopt;
    // Hex reads only the next four characters, so the next pass of the loop requires a space or
    // the end of the line after them.
    const auto word = Hex(line.substr(i + 1), 4);
    if (!word || entry.words.size() == kSetupFileMaxWords) return std::nullopt;
    entry.words.push_back(static_cast<uint16_t>(*word));
    i += 5;
  }
  if (entry.words.empty()) return std::nullopt;
  return entry;
}

}  // namespace

std::string FormatSetupFile(const std::vector<SetupFileEntry>& entries) {
  std::string out(kHeader);
  char buffer[16];
  for (const SetupFileEntry& e : entries) {
    // For example, an entry {7, {0x0012, 0xABCD}} becomes the line "7 0012 ABCD".
    out += std::to_string(e.paramId);
    for (uint16_t w : e.words) {
      std::snprintf(buffer, sizeof buffer, " %04X", w);
      out += buffer;
    }
    out += '\n';
  }
  // The CRC covers the header and entry lines and is computed before the checksum line is
  // appended, as ParseSetupFile checks it.
  std::snprintf(buffer, sizeof buffer, "%08X\n", Crc32(out));
  return out + std::string(kChecksum) + buffer;
}

std::optional<std::vector<SetupFileEntry>> ParseSetupFile(std::string_view bytes) {
  if (bytes.substr(0, kHeader.size()) != kHeader) return std::nullopt;
  std::vector<SetupFileEntry> entries;
  size_t at = kHeader.size();
  for (;;) {
    const size_t end = bytes.find('\n', at);
    // A line with no newline means the file ends before any checksum line.
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = bytes.substr(at, end - at);
    if (line.substr(0, kChecksum.size()) == kChecksum) {
      const auto crc = Hex(line.substr(kChecksum.size()), 8);
      // The checksum line must hold exactly eight digits and be the last line of the input.
      if (!crc || line.size() != kChecksum.size() + 8 || end + 1 != bytes.size())
        return std::nullopt;
      if (*crc != Crc32(bytes.substr(0, at))) return std::nullopt;
      return entries;
    }
    auto entry = Line(line);
    if (!entry || entries.size() == kSetupFileMaxEntries) return std::nullopt;
    entries.push_back(std::move(*entry));
    at = end + 1;
  }
}
