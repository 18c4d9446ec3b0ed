// libFuzzer: any store contents must come through power-on with every parameter in range.
#include <cstdio>
#include <cstdlib>

#include "fuzz/store_power_on.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fault = PowerOnWithStore(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
