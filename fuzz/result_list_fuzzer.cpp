// libFuzzer: the stored-results list reads damaged results without harm.
#include <cstdio>
#include <cstdlib>

#include "fuzz/result_memory_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fault = ListAfterDamage(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
