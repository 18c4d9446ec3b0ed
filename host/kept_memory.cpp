/*
 * Converts the store's words to and from a file image: a 24-byte header (magic, form version,
 * layout, word count, CRC-32), then the words, low byte first. KeptMemoryFromBytes writes NvWords
 * only after every check has passed, so a refused image leaves the store untouched. LoadKeptMemory
 * reads at most one byte past a whole file and classifies it. It renames a foreign file aside, and
 * a damaged one too when asked; SaveKeptMemory hands the image to the atomic writer.
 */
#include "host/kept_memory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/atomic_file.h"
#include "host/crc32.h"
#include "host/nv_words.h"

namespace {

constexpr std::string_view kMagic = "KORVANNV";
constexpr uint32_t kFileVersion = 1;
constexpr size_t kHeaderBytes = 24;
// 65536 words of two bytes plus the header: 131096 bytes.
constexpr size_t kFileBytes = kHeaderBytes + 2 * kKeptWordCount;

void Little32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint32_t ReadLittle32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  // Starts from the highest byte: bytes 78 56 34 12 at `at` give 0x12345678.
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

std::string Hex8(uint32_t v) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08X", v);
  return buffer;
}

}  // namespace

std::string KeptMemoryBytes(uint32_t layout) {
  std::string words;
  words.reserve(2 * kKeptWordCount);
  for (uint32_t i = 0; i < kKeptWordCount; ++i) {
    // Through uint16, -2 becomes 0xFFFE and is written FE FF.
    const auto w = static_cast<uint16_t>(NvWords[i]);
    words += static_cast<char>(w & 0xFF);
    words += static_cast<char>(w >> 8);
  }
  std::string out(kMagic);
  Little32(out, kFileVersion);
  Little32(out, layout);
  Little32(out, kKeptWordCount);
  Little32(out, Crc32(words));
  return out + words;
}

KeptMemoryStatus KeptMemoryFromBytes(std::string_view bytes, uint32_t layout, std::string* why) {
  auto damaged = [why](const char* reason) {
    if (why) *why = reason;
    return KeptMemoryStatus::Damaged;
  };
  if (bytes.size() < kHeaderBytes || bytes.substr(0, kMagic.size()) != kMagic)
    return damaged("not an instrument memory file");
  // Version and layout are judged before the size, so a file of another form or layout is Foreign
  // even when its length differs.
  if (ReadLittle32(bytes, 8) != kFileVersion) {
    if (why) *why = "written in another file form";
    return KeptMemoryStatus::Foreign;
  }
  if (ReadLittle32(bytes, 12) != layout) {
    if (why) *why = "written for another store layout (" + Hex8(ReadLittle32(bytes, 12)) + ")";
    return KeptMemoryStatus::Foreign;
  }
  // A file one byte short or one byte long fails here, as does a wrong count.
  if (ReadLittle32(bytes, 16) != kKeptWordCount || bytes.size() != kFileBytes)
    return damaged("truncated or of the wrong size");
  const std::string_view words = bytes.substr(kHeaderBytes);
  if (ReadLittle32(bytes, 20) != Crc32(words)) return damaged("damaged (checksum mismatch)");
  for (uint32_t i = 0; i < kKeptWordCount; ++i)
    NvWords[i] = static_cast<int16_t>(static_cast<uint8_t>(words[2 * i]) |
                                      static_cast<uint8_t>(words[2 * i + 1]) << 8);
  return KeptMemoryStatus::Loaded;
}

KeptMemoryLoad LoadKeptMemory(const std::string& path, uint32_t layout, bool setAsideDamaged) {
  std::error_code e;
  if (!std::filesystem::exists(path, e) && !e) return {KeptMemoryStatus::Missing, "", ""};
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  if (in) {
    // Never more than a whole file and one byte: a huge file is damaged, not read.
    bytes.resize(kFileBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
  }
  // Asking for one byte past a whole file makes even a sound read end at eof, so only a failure
  // without eof is a read error.
  if (!in && !in.eof()) {
    const int reason = errno ? errno : EIO;
    return {KeptMemoryStatus::Damaged, path + ": " + std::strerror(reason), ""};
  }
  std::string why;
  const KeptMemoryStatus status = KeptMemoryFromBytes(bytes, layout, &why);
  if (status == KeptMemoryStatus::Loaded) return {status, "", ""};
  std::string aside;
  if (status == KeptMemoryStatus::Foreign)
    aside = path + ".layout-" + Hex8(ReadLittle32(bytes, 12));
  if (status == KeptMemoryStatus::Damaged && setAsideDamaged) aside = path + ".damaged";
  std::string message = path + ": " + why;
  if (!aside.empty()) {
    std::filesystem::rename(path, aside, e);
    if (e)
      message += "; it could not be set aside (" + e.message() + ")";
    else
      message += "; set aside as " + aside + ", the instrument starts with a fresh memory";
    // A failed rename clears setAside, so KeptMemoryWritable stays false while the refused file is
    // still in place.
    if (e) aside.clear();
  } else {
    message += "; the file is left as it is";
  }
  return {status, message, aside};
}

std::string SaveKeptMemory(const std::string& path, uint32_t layout) {
  return WriteFileAtomically(path, KeptMemoryBytes(layout));
}
