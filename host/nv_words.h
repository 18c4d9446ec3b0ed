// The emulated non-volatile memory: 262,144 signed 16-bit words, kept across power cycles
// within one run of the program.
#pragma once
#include <cstdint>

constexpr uint32_t kNvWordCount = 262144;
extern int16_t NvWords[kNvWordCount];

int16_t NvReadWord(uint32_t index);
uint32_t NvReadWords(int16_t* destination, uint32_t first, uint32_t count);
uint32_t NvWriteWords(uint32_t first, const int16_t* source, uint32_t count);
void NvCopyWords(uint32_t destination, uint32_t source, uint32_t count);

// Writes "1.0" with its terminator (four bytes).
void GetBootVersion(char* destination);

void ResetNvState();
