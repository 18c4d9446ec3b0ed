// libFuzzer: any directory and result-area words leave a sound directory after the power-on check.
#include <cstdio>
#include <cstdlib>

#include "fuzz/result_memory_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fault = ResultsCheckOverStore(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
