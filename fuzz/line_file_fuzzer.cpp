/*
 * libFuzzer entry that hands each input to FuzzLineFile, which aborts on failure.
 */
#include "fuzz/line_file_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzLineFile(data, size);
  return 0;
}
