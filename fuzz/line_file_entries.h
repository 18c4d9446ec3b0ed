// The line-file reader under fuzzing: any bytes as a line file; a line it accepts must print and
// read back the same, and every command must read on it without a failure.
#pragma once
#include <cstddef>
#include <cstdint>

void FuzzLineFile(const uint8_t* data, size_t size);
