// The LZW compression of GIF image data for 16-colour pictures (minimum code size 4), written as
// the data sub-blocks that follow an image descriptor. A table of children per code replaces the
// general encoder's hash table: a display picture enlarged for a GIF has long runs, and this
// encoder spends one table look-up per pixel on them, jumps along a run of one colour to the
// longest string of that colour in the table at once, and takes an enlarged pixel (the same
// colour `repeat` times in a row) in one look-up once the table holds every step of it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class GifLzwEncoder {
 public:
  static constexpr int kMinCodeSize = 4;

  GifLzwEncoder();
  // Starts a new image: the clear code, an empty table. `repeat` is how many times each pixel of
  // the picture comes in a row (the enlargement); any value gives the same bytes, the right one
  // gives them sooner.
  void Begin(int repeat = 1);
  // Palette indices 0-15, in order, `times` times over (a row of an enlarged picture comes as
  // many times as it is enlarged).
  void Add(const uint8_t* pixels, size_t count, int times = 1);
  // Ends the image with the end code; Blocks() then holds the sub-blocks (each a length byte and
  // at most 255 data bytes), without the closing empty block.
  void Finish();
  const std::vector<uint8_t>& Blocks() const { return blocks_; }

 private:
  void AddOnce(const uint8_t* pixels, size_t count);
  void Emit(int code);
  void ResetTable();

  static constexpr int kClear = 1 << kMinCodeSize, kEnd = kClear + 1, kMaxCodes = 4096;
  // The tables are made at the first Begin, so a run without a GIF never touches them.
  // steps_[code * 16 + pixel] holds two codes: in its low half the code of the string followed
  // by that pixel, in its high half the code of the string followed by `repeat_` pixels of that
  // colour; 0 for none. The second is filled in once every step of it is in the table, and stays
  // true until the table starts over. One load answers both questions.
  std::vector<uint32_t> steps_;
  // Where steps_ was written since the table last started over: clearing those few entries is
  // cheaper than clearing the whole table, which is mostly empty.
  std::vector<uint16_t> filled_;
  // The strings of one colour repeated: runCodes_[RunIndex(n, colour)] is the code of n pixels
  // of the colour (n >= 1); they are made in order, so runLength_[colour] is the longest one.
  // runOf_[code] is length * 16 + colour when the code's string is such a run, else 0.
  // runCodes_ is never cleared (runLength_ says which entries hold codes), so only the pages of
  // the runs made are ever touched.
  std::unique_ptr<uint16_t[]> runCodes_;
  // The runs of one length lie together, the short ones first.
  static size_t RunIndex(size_t length, int colour) { return length * 16 + colour; }
  std::vector<uint16_t> runOf_;
  int repeat_ = 1;
  // runEnds_[i] is where the run of one colour that holds pixel i of the row being added ends.
  std::vector<uint32_t> runEnds_;
  int runLength_[16] = {};
  int next_ = kEnd + 1;  // the next free code
  int codeSize_ = kMinCodeSize + 1;
  int prefix_ = -1;    // the code of the string read so far, -1 at the start
  uint64_t bits_ = 0;  // codes not yet whole bytes, the first in the lowest bits
  int bitCount_ = 0;
  std::vector<uint8_t> data_;  // the image's bytes so far, before they are cut into sub-blocks
  size_t dataUsed_ = 0;
  std::vector<uint8_t> blocks_;
};
