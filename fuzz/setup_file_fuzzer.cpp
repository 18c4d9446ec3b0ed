// libFuzzer: any file offered as a stored setup on the USB stick is refused without a trace or
// loaded with every parameter in range.
#include <cstdio>
#include <cstdlib>

#include "fuzz/usb_memory_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = LoadSetupFileBytes(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
