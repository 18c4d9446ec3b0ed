// The LZW compression of GIF image data for 16-colour pictures (minimum code size 4), written as
// the data sub-blocks that follow an image descriptor. A table of children per code replaces the
// general encoder's hash table: a display picture enlarged for a GIF has long runs, and this
// encoder spends one table look-up per pixel on them, and jumps along a run of one colour to the
// longest string of that colour in the table at once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class GifLzwEncoder {
 public:
  static constexpr int kMinCodeSize = 4;

  GifLzwEncoder();
  // Starts a new image: the clear code, an empty table.
  void Begin();
  // Palette indices 0-15, in order.
  void Add(const uint8_t* pixels, size_t count);
  // Ends the image with the end code; Blocks() then holds the sub-blocks (each a length byte and
  // at most 255 data bytes), without the closing empty block.
  void Finish();
  const std::vector<uint8_t>& Blocks() const { return blocks_; }

 private:
  void Emit(int code);
  void PutByte(uint8_t byte);
  void ResetTable();

  static constexpr int kClear = 1 << kMinCodeSize, kEnd = kClear + 1, kMaxCodes = 4096;
  // Both tables are made at the first Begin, so a run without a GIF never touches them.
  std::vector<uint16_t> children_;  // code * 16 + pixel -> the code for that string, 0 for none
  // The strings of one colour repeated: runCodes_[colour * kMaxCodes + n] is the code of n pixels
  // of the colour (n >= 1); they are made in order, so runLength_[colour] is the longest one.
  // runOf_[code] is length * 16 + colour when the code's string is such a run, else 0.
  std::vector<uint16_t> runCodes_;
  std::vector<uint16_t> runOf_;
  int runLength_[16] = {};
  int next_ = kEnd + 1;  // the next free code
  int codeSize_ = kMinCodeSize + 1;
  int prefix_ = -1;  // the code of the string read so far, -1 at the start
  uint32_t bits_ = 0;
  int bitCount_ = 0;
  std::vector<uint8_t> blocks_;
  size_t blockStart_ = 0;  // where the length byte of the open sub-block is
};
