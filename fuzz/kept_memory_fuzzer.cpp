// libFuzzer: any file offered as the kept instrument memory is refused with the store untouched,
// or loaded and brought through power-on with every parameter in range.
#include <cstdio>
#include <cstdlib>

#include "fuzz/usb_memory_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = LoadKeptMemoryBytes(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
