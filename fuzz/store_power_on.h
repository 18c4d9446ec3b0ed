// Power-on over a store of arbitrary contents: what the fuzz target and its seeded test share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Resets the instrument, fills the setup and settings area of the store (from the stamp on) with
// the bytes after the first, then runs the power-on steps of the parameters and loads every
// stored-setup slot. The first byte chooses whether the stamp of this build is written first, so
// the stored values are kept and checked rather than replaced. Returns an empty string when every
// parameter is in range after every step, else what was wrong.
std::string PowerOnWithStore(const uint8_t* data, size_t size);
