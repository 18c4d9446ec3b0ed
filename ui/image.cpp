#include "ui/image.h"

#include <algorithm>
#include <array>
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

namespace {

struct ImageHeader {
  int32_t width, height;
  bool oneBit;
  uint8_t mask, marker;
};
ImageHeader ReadHeader(const uint8_t* data) {
  return {data[0] | data[1] << 8, data[2], data[4] == 1, data[6], data[7]};
}

// Decodes the rows in turn, handing each to put(row, pixels) as the screen takes it; a short
// stream ends with the row it ends in.
template <typename Put>
void DecodeRows(const uint8_t* data, uint32_t size, Put put) {
  const ImageHeader h = ReadHeader(data);
  const int32_t rowBytes = h.oneBit ? (h.width + 7) / 8 : (h.width + 1) / 2;
  const int32_t pixelsPerByte = h.oneBit ? 8 : 2;
  const uint8_t* next = data + kPackedImageHeaderSize;
  const uint8_t* const end = data + size;
  uint8_t value = 0;
  uint32_t copiesLeft = 0;  // of the current run, carried over from row to row
  std::vector<int16_t> pixels(static_cast<size_t>(rowBytes) * pixelsPerByte);
  for (int32_t row = 0; row < h.height; ++row) {
    std::fill(pixels.begin(), pixels.end(), kLeave);
    for (int32_t byte = 0; byte < rowBytes; ++byte) {
      if (copiesLeft == 0) {
        if (next == end) return put(row, pixels.data());
        const uint8_t b = *next++;
        if ((b & h.mask) != h.marker) {
          value = b;
          copiesLeft = 1;
        } else {
          if (next == end) return put(row, pixels.data());
          value = *next++;
          copiesLeft = (b & static_cast<uint8_t>(~h.mask)) + 1u;
        }
      }
      --copiesLeft;
      const int32_t column = byte * pixelsPerByte;
      if (h.oneBit) {
        DecodeOneBitByte(value, column, h.width, pixels.data());
      } else {
        DecodeFourBitByte(value, column, h.width, pixels.data());
      }
    }
    put(row, pixels.data());
  }
}

// The table's images as last decoded in the colours they were drawn in: the pictures at power-on
// and the diagrams come back often, and their rows are then put on the screen as they were. An
// image is kept from its second drawing on, so that one drawn once (a single start) costs no
// memory beyond the screen.
struct DecodedImage {
  const ImageRecord* record = nullptr;
  int32_t foreground = 0, background = 0;
  bool kept = false;            // false: drawn once, not kept yet
  int32_t rows = 0;             // the rows the stream holds
  std::vector<int16_t> pixels;  // rows * width
};
constexpr size_t kDecodedImages = 8;
std::array<DecodedImage, kDecodedImages> decodedImages;
size_t nextDecodedImage = 0;

// The kept rows of the image in the colours drawn now, or nullptr when it is drawn the first
// time.
const DecodedImage* Decoded(const ImageRecord* record) {
  DecodedImage* found = nullptr;
  for (DecodedImage& d : decodedImages) {
    if (d.record == record && d.foreground == drawState.foreground &&
        d.background == drawState.background) {
      found = &d;
      break;
    }
  }
  if (found == nullptr) {
    DecodedImage& d = decodedImages[nextDecodedImage];
    nextDecodedImage = (nextDecodedImage + 1) % kDecodedImages;
    d = {.record = record,
         .foreground = drawState.foreground,
         .background = drawState.background,
         .kept = false,
         .rows = 0,
         .pixels = {}};
    return nullptr;
  }
  if (!found->kept) {
    const ImageHeader h = ReadHeader(record->data);
    found->kept = true;
    found->pixels.reserve(static_cast<size_t>(h.width) * h.height);
    DecodeRows(record->data, record->size, [&](int32_t row, const int16_t* pixels) {
      found->pixels.insert(found->pixels.end(), pixels, pixels + h.width);
      found->rows = row + 1;
    });
  }
  return found;
}

}  // namespace

void DrawImageData(const uint8_t* data, uint32_t size, int32_t x, int32_t y) {
  if (data == nullptr || size < kPackedImageHeaderSize) return;
  const int32_t width = ReadHeader(data).width;
  FillRect(x, y, width, ReadHeader(data).height, drawState.background);
  // Each row is decoded, then put on the screen in one call.
  DecodeRows(data, size,
             [&](int32_t row, const int16_t* pixels) { HostPutRow(x, y + row, pixels, width); });
}

const ImageRecord* FindImage(const ImageRecord* table, int32_t id) {
  for (const ImageRecord* record = table; record->id != 0; ++record) {
    if (record->id == id) return record;
  }
  return nullptr;
}

void DrawImage(int32_t id, int32_t x, int32_t y) {
  const ImageRecord* record = FindImage(ImageTable, id);
  if (record == nullptr || record->data == nullptr || record->size < kPackedImageHeaderSize) return;
  const DecodedImage* d = Decoded(record);
  if (d == nullptr) return DrawImageData(record->data, record->size, x, y);
  // What DrawImageData draws, from the rows decoded before.
  const ImageHeader h = ReadHeader(record->data);
  FillRect(x, y, h.width, h.height, drawState.background);
  for (int32_t row = 0; row < d->rows; ++row)
    HostPutRow(x, y + row, d->pixels.data() + static_cast<size_t>(row) * h.width, h.width);
}

void DrawImageAtColumn(int32_t id, int32_t column, int32_t y) {
  DrawImage(id, column * 8, y);
}
