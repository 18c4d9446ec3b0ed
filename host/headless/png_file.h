// PNG files of the display and of test pictures: the one writer and reader of the program and
// its tests.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes, rows from the top
};

// The 320 x 240 display indices (CurrentDisplayIndices) in their palette colours.
RgbImage DisplayRgb(const std::vector<uint8_t>& indices);

// Each returns an error message, or an empty string on success.
// The display as a 16-colour palette picture, each pixel enlarged to scale x scale.
std::string WritePng(const std::string& path, std::span<const uint8_t> indices, int scale);
// WritePng's file in memory (empty when it cannot be encoded).
std::vector<uint8_t> EncodePng(std::span<const uint8_t> indices, int scale);
// Pictures are written whole beside their path and renamed over it, so a failure leaves an earlier
// file untouched; the message then gives the system's reason ("x.png: No space left on device").
std::string WriteRgbPng(const std::string& path, const RgbImage& image);
// Reads a picture (at most 64 megapixels, checked in its header before anything is decoded).
std::string ReadRgbPng(const std::string& path, RgbImage& image);
// The largest enlargement of the display that a picture of it is read at.
constexpr int kLargestPngScale = 16;
// Reads a picture of the display (a golden of expect-shot): 320 x 240, or enlarged by a whole
// factor up to kLargestPngScale; any other size in its header is refused before the pixels are
// decoded.
std::string ReadDisplayPng(const std::string& path, RgbImage& image);
