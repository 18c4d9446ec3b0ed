// What identifies the layout of the instrument's store: the word map, the parameters and their
// stored widths, the setup slots and the result format. A kept memory (a store that outlives the
// program) carries it, and with a kept memory it takes the place of the build stamp.
#pragma once
#include <cstdint>

// Raise when the store changes in a way the numbers below do not show (the meaning of a word).
constexpr uint32_t kStoreLayoutRevision = 1;

// A 32-bit fingerprint of the layout; equal for every build with the same layout.
uint32_t StoreLayoutVersion();

// The store is kept between runs: from now on the layout decides whether the store is this
// program's, not the build time (a new build of the same layout keeps the user's results).
void KeepInstrumentMemory();
