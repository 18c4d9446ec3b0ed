// A stored result is a run of chunks: each starts with its length in words and its kind.
#pragma once
#include <cstdint>

constexpr int32_t kChunkMaxWords = 512;
constexpr int32_t kChunkMinWords = 2;

// Chunk kinds, bits 0-6 of the chunk's byte 2.
constexpr uint16_t CHUNK_PARAMS = 0x6E;
constexpr uint16_t CHUNK_DATA = 0x12;
