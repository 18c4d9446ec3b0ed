// Readers of the stored results fed with arbitrary words: what the fuzz targets and their seeded
// tests share. Each returns an empty string when every invariant held, else what was wrong.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The directory and the result area from the bytes (the first byte chooses whether start[0] is
// right and whether the starts climb in small steps), then the power-on check: the directory
// must be sound afterwards, in working memory and in the store alike.
std::string ResultsCheckOverStore(const uint8_t* data, size_t size);
// A parameter chunk from the bytes (the first byte chooses whether its kind and length word are
// right), applied to the parameter table: every parameter must be in range and every text
// terminated within its buffer.
std::string ParamsDeserializeChunk(const uint8_t* data, size_t size);
// A few stored results, then words of the directory and the result area overwritten as the
// bytes say; the power-on check, then every result recalled: a sound directory, every parameter
// in range.
std::string RecallAfterDamage(const uint8_t* data, size_t size);
// The same stored results and damage, the power-on check only when the first byte's top bit
// says so, then the parameters of every result read as the list of stored results reads them:
// every parameter in range, every text terminated.
std::string ListAfterDamage(const uint8_t* data, size_t size);
