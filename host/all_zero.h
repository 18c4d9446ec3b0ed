// A test for memory that may never have been written, shared by the frame and the store resets.
#pragma once
#include <algorithm>
#include <cstddef>

// Whether every byte is zero, read a page at a time with no early exit inside one (so the compiler
// vectorises it): memory the program has never written reads as shared zero pages.
inline bool AllZero(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t at = 0; at < size; at += 4096) {
    const size_t end = std::min(size, at + 4096);
    unsigned char any = 0;
    for (size_t i = at; i < end; ++i) any |= bytes[i];
    if (any != 0) return false;
  }
  return true;
}
