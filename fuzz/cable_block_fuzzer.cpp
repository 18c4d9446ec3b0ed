// libFuzzer: any stored working-data block loads a sound section table and copies it soundly.
#include <cstdio>
#include <cstdlib>

#include "fuzz/cable_block_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fault = CableBlockOverStore(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
