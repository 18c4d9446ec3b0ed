// Packed images: the run-length coded pictures stored in the program (start-up pictures, the
// warning sign, connection diagrams and their symbols) and the table that finds them by id.
//
// Layout of a packed image, little-endian:
//   0  width in pixels (2 bytes)     4  pixel format: 1 = one bit per pixel, else four bits
//   2  height in pixels (1 byte)     6  run mask M
//   3  0, not read                   5  0, not read        7  run marker K
//   8  the pixel rows, top to bottom, ceil(width / 8) or ceil(width / 2) bytes each, coded as one
//      stream: a byte b with (b & M) != K is a literal; otherwise it is a run header and the next
//      byte is repeated (b & ~M) + 1 times. A run may go on across the end of a row.
// One bit per pixel: bit 7 is the leftmost pixel, a 0 bit is ink in the foreground colour, a 1
// bit is left as background. Four bits per pixel: the high nibble is the left pixel, mapped
// through the image colour map and left undrawn when that gives the background colour.
#pragma once
#include <cstdint>

constexpr uint32_t kPackedImageHeaderSize = 8;

struct ImageRecord {
  int32_t id;  // 0 ends the table
  const uint8_t* data;
  uint32_t size;  // bytes of data
};

// Generated from the image sources at build time; ids above 1000 are alternative drawings of the
// image with id - 1000.
extern const ImageRecord ImageTable[];

// The first record with this id before the end of the table, or nullptr (also for id 0).
const ImageRecord* FindImage(const ImageRecord* table, int32_t id);

// Fills the image's box with the background colour, skipped like any box that does not lie wholly
// on the screen, then draws the pixels wherever they fall on the screen. The decoder reads no more
// than size bytes: a short stream draws what it holds and stops.
void DrawImageData(const uint8_t* data, uint32_t size, int32_t x, int32_t y);

// An id missing from the image table draws nothing.
void DrawImage(int32_t id, int32_t x, int32_t y);
void DrawImageAtColumn(int32_t id, int32_t column, int32_t y);  // x = column * 8
