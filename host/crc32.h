// CRC-32 (the polynomial of PNG, zip and Ethernet), for files that must notice damage.
#pragma once
#include <cstdint>
#include <string_view>

// Continues `crc` (0 to start) over the bytes.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);
