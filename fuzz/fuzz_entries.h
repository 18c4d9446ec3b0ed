// Entry points that feed arbitrary bytes to every reader of outside or stored data. libFuzzer
// targets call them, and a seeded smoke test runs them in every test run.
#pragma once
#include <cstddef>
#include <cstdint>

void FuzzKeyScript(const uint8_t* data, size_t size);
void FuzzMovieFile(const uint8_t* data, size_t size);
void FuzzPackedImage(const uint8_t* data, size_t size);
void FuzzMarkupPage(const uint8_t* data, size_t size);
