// The stored block of the measurement working data read by the cable library at the start of the
// main menu: what the fuzz target and its seeded test share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Resets the instrument and puts the bytes into the block (the first byte chooses whether the
// marker is made valid, so the stored sections are kept rather than replaced), loads it as the main
// menu does, copies the sections into a result and draws them on the editor and result screens.
// Returns an empty string when the loaded table and the copy are sound, else what was wrong.
std::string CableBlockOverStore(const uint8_t* data, size_t size);
