#include "ui/image.h"

#include <algorithm>
#include <vector>

#include "ui/colour_maps.h"
#include "ui/draw_state.h"
#include "ui/pixel.h"

namespace {

constexpr int16_t kLeave = -1;  // a pixel the image does not draw

// The pixels held by one byte of a row, starting at image column `column`.
void DecodeOneBitByte(uint8_t value, int32_t column, int32_t width, int16_t* row) {
  if (value == 0xFF) return;  // all background
  const int32_t foreground = drawState.foreground;
  const int16_t ink =
      foreground >= 0 && foreground <= 15 ? static_cast<int16_t>(foreground) : kLeave;
  for (int32_t bit = 0; bit < 8 && column + bit < width; ++bit) {
    if ((value & (0x80 >> bit)) == 0) row[column + bit] = ink;
  }
}

// A nibble that maps to the background colour is left undrawn.
void DecodeFourBitByte(uint8_t value, int32_t column, int32_t width, int16_t* row) {
  const int32_t background = drawState.background;
  const uint8_t left = ImageColourMap[value >> 4];
  const uint8_t right = ImageColourMap[value & 0x0F];
  if (left != background) row[column] = left;
  if (column + 1 < width && right != background) row[column + 1] = right;
}

}  // namespace

void DrawImageData(const uint8_t* data, uint32_t size, int32_t x, int32_t y) {
  if (data == nullptr || size < kPackedImageHeaderSize) return;
  const int32_t width = data[0] | data[1] << 8;
  const int32_t height = data[2];
  const bool oneBit = data[4] == 1;
  const uint8_t mask = data[6];
  const uint8_t marker = data[7];
  FillRect(x, y, width, height, drawState.background);

  const int32_t rowBytes = oneBit ? (width + 7) / 8 : (width + 1) / 2;
  const int32_t pixelsPerByte = oneBit ? 8 : 2;
  const uint8_t* next = data + kPackedImageHeaderSize;
  const uint8_t* const end = data + size;
  uint8_t value = 0;
  uint32_t copiesLeft = 0;  // of the current run, carried over from row to row
  // Each row is decoded, then put on the screen in one call.
  std::vector<int16_t> pixels(static_cast<size_t>(rowBytes) * pixelsPerByte);
  for (int32_t row = 0; row < height; ++row) {
    std::fill(pixels.begin(), pixels.end(), kLeave);
    for (int32_t byte = 0; byte < rowBytes; ++byte) {
      if (copiesLeft == 0) {
        if (next == end) return HostPutRow(x, y + row, pixels.data(), width);
        const uint8_t b = *next++;
        if ((b & mask) != marker) {
          value = b;
          copiesLeft = 1;
        } else {
          if (next == end) return HostPutRow(x, y + row, pixels.data(), width);
          value = *next++;
          copiesLeft = (b & static_cast<uint8_t>(~mask)) + 1u;
        }
      }
      --copiesLeft;
      const int32_t column = byte * pixelsPerByte;
      if (oneBit) {
        DecodeOneBitByte(value, column, width, pixels.data());
      } else {
        DecodeFourBitByte(value, column, width, pixels.data());
      }
    }
    HostPutRow(x, y + row, pixels.data(), width);
  }
}

const ImageRecord* FindImage(const ImageRecord* table, int32_t id) {
  for (const ImageRecord* record = table; record->id != 0; ++record) {
    if (record->id == id) return record;
  }
  return nullptr;
}

void DrawImage(int32_t id, int32_t x, int32_t y) {
  if (const ImageRecord* record = FindImage(ImageTable, id)) {
    DrawImageData(record->data, record->size, x, y);
  }
}

void DrawImageAtColumn(int32_t id, int32_t column, int32_t y) {
  DrawImage(id, column * 8, y);
}
