// The readers of the USB stick's setup files and of the kept memory fed with arbitrary bytes:
// what the fuzz targets and their seeded tests share. Each returns an empty string when every
// invariant held, else what was wrong.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Two stored setups, then the bytes after the first loaded as a setup file (the first byte's low
// bit: its checksum line made right first): a refused file leaves the setup area
// word for word as it was; an accepted one adds exactly one setup, which loads with every
// parameter in range and every text terminated.
std::string LoadSetupFileBytes(const uint8_t* data, size_t size);
// The bytes after the first read as a kept memory file (the first byte's low bit: made whole and
// sound around them first): refused, the store stays all zero; loaded, the power-on
// steps of the parameters and the results' check come through with every parameter in range
// and a sound result directory.
std::string LoadKeptMemoryBytes(const uint8_t* data, size_t size);

// A sound setup file of a stored setup, and a sound memory file of a store with two setups and
// a result, behind a first byte 0 (seeds).
std::string SeedSetupFile();
std::string SeedKeptMemory();
