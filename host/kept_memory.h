// The instrument's store (NvWords) kept in a file between runs of the program.
//
// The file: 24 bytes of header, then words 0-65535 of the store, each as two bytes, low first.
//   0  "KORVANNV"  magic, 8 bytes
//   8  1           version of this file form, 32-bit little-endian
//   12 layout      the store layout the words follow (the firmware's StoreLayoutVersion)
//   16 65536       number of words
//   20 crc         CRC-32 of the words' bytes
// It is written beside its place and renamed on success, so a failed write leaves the earlier file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr uint32_t kKeptWordCount = 65536;  // the words the store's map uses

enum class KeptMemoryStatus {
  Loaded,   // the store now holds the file's words
  Missing,  // no file yet: the store stays fresh
  Foreign,  // another store layout: set aside (renamed), the store stays fresh
  Damaged,  // not a whole, sound memory file: refused, the file kept, the store fresh
};

struct KeptMemoryLoad {
  KeptMemoryStatus status;
  std::string message;   // for Foreign and Damaged: what happened, naming the file
  std::string setAside;  // Foreign (and Damaged when asked to): where the file went
};

// The file's bytes for the store as it is now.
std::string KeptMemoryBytes(uint32_t layout);
// Checks bytes and, when they are a sound file of this layout, copies the words into the store.
// A layout mismatch gives Foreign, anything else unsound Damaged (message without a file name).
KeptMemoryStatus KeptMemoryFromBytes(std::string_view bytes, uint32_t layout, std::string* why);

// Whether a program may write the store back to the file at its end: not while a refused file
// still lies there.
inline bool KeptMemoryWritable(const KeptMemoryLoad& load) {
  return load.status == KeptMemoryStatus::Loaded || load.status == KeptMemoryStatus::Missing ||
         !load.setAside.empty();
}

// Reads `path` into the store. A foreign file is renamed to "path.layout-XXXXXXXX"; a damaged
// one is kept where it is, or renamed to "path.damaged" when setAsideDamaged is given (a
// program that writes the memory back at its end must not overwrite it).
KeptMemoryLoad LoadKeptMemory(const std::string& path, uint32_t layout, bool setAsideDamaged);
// Writes the store to `path`: "" when written, else "path: reason".
std::string SaveKeptMemory(const std::string& path, uint32_t layout);
