// Reading and writing plain RGB pictures as PNG, for golden pictures that are not screens.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes, rows from the top
};

// Both return an error message, or an empty string on success.
std::string WriteRgbPng(const std::string& path, const RgbImage& image);
std::string ReadRgbPng(const std::string& path, RgbImage& image);
