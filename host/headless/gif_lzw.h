// The LZW compression of GIF image data for 16-colour pictures (minimum code size 4), written as
// the data sub-blocks that follow an image descriptor. The pictures are the display's, enlarged
// for a GIF: each pixel comes `scale` times along its row and each row `scale` times over, and a
// screen holds few colours. So the encoder reads the picture before it is enlarged; jumps along
// a run of one colour to the longest string of that colour in the table at once; and takes any
// other pixel of the picture, `scale` pixels of the GIF, in one look-up in a table with a column
// only for each colour the picture holds (a black-and-white screen's table fits a core's first
// cache). The bytes are those of the plain encoder reading the enlarged picture pixel by pixel.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

class GifLzwEncoder {
 public:
  static constexpr int kMinCodeSize = 4;
  static constexpr int kMaxScale = 16;  // the steps along one enlarged pixel fit four bits

  // Compresses `height` rows of `width` palette indices (0-15; only the low four bits count), the
  // rows `rowStride` apart, each pixel `scale` times along its row and each row `scale` times
  // over (1 to kMaxScale; other values throw std::invalid_argument). Blocks() then holds the
  // sub-blocks (each a length byte and at most 255 data bytes), without the closing empty block.
  void Encode(const uint8_t* pixels, size_t width, size_t height, size_t rowStride, int scale);
  const std::vector<uint8_t>& Blocks() const { return blocks_; }
  // The sub-blocks, handed over: the next Encode starts a new buffer.
  std::vector<uint8_t> TakeBlocks() { return std::move(blocks_); }
  // The picture Encode read, kept small so that a caller can recognise it again (SamePicture)
  // without keeping its pixels: a screen's runs make it several times smaller. For each group of
  // rows alike (at most 256), a byte with their number less one, then the row as runs of one
  // colour, each a byte: the colour in the low four bits, the length less one in the high four.
  std::vector<uint8_t> TakeRuns() { return std::move(runs_); }
  // Whether the picture (as Encode takes it) holds what `runs` says, in the low four bits.
  static bool SamePicture(const uint8_t* pixels, size_t width, size_t height, size_t rowStride,
                          const std::vector<uint8_t>& runs);

 private:
  void Begin(uint16_t colours, int scale);
  void PrepareRow(const uint8_t* pixels, size_t count);
  void AddRow(size_t count);
  void Emit(int code);
  void GrowData();
  int NextCode();
  void ResetTable();
  void Finish();

  static constexpr int kClear = 1 << kMinCodeSize, kEnd = kClear + 1, kMaxCodes = 4096;
  struct FreeMemory {
    void operator()(void* memory) const { std::free(memory); }
  };
  // How far the table goes along a colour from a string read up to the start of an enlarged
  // pixel of that colour, another than its last: along_[code * columns_ + column] is the code
  // reached along the column's colour, at most one enlarged pixel on, and the number of steps
  // to it (Along); 0 for none. Colours change only where enlarged pixels meet, so the strings one
  // to `scale` steps along hold a change of colour at a fixed place and end at a fixed place
  // within a pixel wherever they are read: they are made through this entry only, and it is
  // exact. The table is made at the first Encode and comes zeroed from the system, so only the
  // rows of the codes made are touched.
  std::unique_ptr<uint16_t[], FreeMemory> along_;
  static constexpr uint32_t kAlongCode = 0xFFF;
  static uint16_t Along(int code, size_t steps) {
    return static_cast<uint16_t>(code | static_cast<int>(steps - 1) << 12);
  }
  static size_t AlongSteps(uint32_t along) { return (along >> 12) + 1; }
  // Where along_ was written since the table last started over: clearing those few entries is
  // cheaper than clearing the whole table, which is mostly empty.
  std::vector<uint16_t> filled_;
  // The strings of one colour repeated: runCodes_[RunIndex(n, column)] is the code of n pixels
  // of the column's colour (n >= 1); they are made in order, so runLength_[column] is the longest
  // one, and it has no child of its own colour. runCodes_ is never cleared: runLength_ says
  // which entries hold codes.
  std::unique_ptr<uint16_t[]> runCodes_;
  size_t RunIndex(size_t length, int column) const { return length * columns_ + column; }
  int runLength_[16] = {};
  // The picture's colours, in order, each with a column: their count rounded up to a power of two.
  size_t columns_ = 16;
  uint8_t columnOf_[16] = {};
  uint16_t colourOf_[16] = {};
  size_t scale_ = 1;
  // The row being added, as columns, and where the run of one colour that holds each pixel ends.
  std::vector<uint8_t> row_;
  std::vector<uint32_t> runEnds_;
  std::vector<uint8_t> rowRuns_;  // the row as runs (TakeRuns)
  std::vector<uint32_t> groups_;  // how many rows alike come in turn
  std::vector<uint8_t> runs_;
  int next_ = kEnd + 1;  // the next free code
  int codeSize_ = kMinCodeSize + 1;
  int prefix_ = -1;    // the code of the string read so far, -1 at the start
  int run_ = 0;        // when that string is one colour: its length, else 0
  int runColumn_ = 0;  // and the column of its colour
  uint64_t bits_ = 0;  // codes not yet whole bytes, the first in the lowest bits
  int bitCount_ = 0;
  // The image's bytes so far, before they are cut into sub-blocks.
  std::unique_ptr<uint8_t[]> data_;
  size_t dataRoom_ = 0;
  size_t dataUsed_ = 0;
  std::vector<uint8_t> blocks_;
};
