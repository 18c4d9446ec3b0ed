#include "host/headless/gif_lzw.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// How many of the `most` pixels from `pixels` on are of the colour (in their low four bits),
// counted from the first: eight at a time, since a screen's runs are long.
size_t SameColourRun(const uint8_t* pixels, size_t most, int colour) {
  size_t n = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0Full;
    const uint64_t wanted = 0x0101010101010101ull * static_cast<uint64_t>(colour);
    for (; n + 8 <= most; n += 8) {
      uint64_t word;
      std::memcpy(&word, pixels + n, 8);
      if (const uint64_t differ = (word & kLowNibbles) ^ wanted; differ != 0)
        return n + static_cast<size_t>(std::countr_zero(differ) / 8);
    }
  }
  while (n < most && (pixels[n] & 15) == colour) ++n;
  return n;
}

}  // namespace

void GifLzwEncoder::ResetTable() {
  for (const uint16_t at : filled_) along_[at] = 0;
  filled_.clear();
  for (int& length : runLength_) length = 1;  // the root codes
  next_ = kEnd + 1;
  codeSize_ = kMinCodeSize + 1;
}

void GifLzwEncoder::Begin(uint16_t colours, int scale) {
  if (!along_) {
    along_.reset(static_cast<uint16_t*>(std::calloc(size_t{kMaxCodes} * 16, sizeof(uint16_t))));
    if (!along_) throw std::bad_alloc();
    filled_.reserve(kMaxCodes);
    runCodes_ = std::make_unique_for_overwrite<uint16_t[]>(size_t{kMaxCodes + 1} * 16);
  }
  int used = 0;
  for (int colour = 0; colour < 16; ++colour) {
    if ((colours >> colour & 1) == 0) continue;
    columnOf_[colour] = static_cast<uint8_t>(used);
    colourOf_[used++] = static_cast<uint16_t>(colour);
  }
  columns_ = std::bit_ceil(static_cast<unsigned>(std::max(used, 1)));
  for (int column = 0; column < used; ++column) runCodes_[RunIndex(1, column)] = colourOf_[column];
  scale_ = static_cast<size_t>(scale);
  dataUsed_ = 0;
  bits_ = 0;
  bitCount_ = 0;
  prefix_ = -1;
  run_ = 0;
  ResetTable();  // clears what the image before filled
  Emit(kClear);
}

// The image's bytes grow into a buffer left uninitialised: only the pages written are touched.
void GifLzwEncoder::GrowData() {
  const size_t room = std::max<size_t>(64 * 1024, 2 * dataRoom_);
  auto grown = std::make_unique_for_overwrite<uint8_t[]>(room);
  if (dataUsed_ > 0) std::memcpy(grown.get(), data_.get(), dataUsed_);
  data_ = std::move(grown);
  dataRoom_ = room;
}

inline void GifLzwEncoder::Emit(int code) {
  bits_ |= static_cast<uint64_t>(code) << bitCount_;
  bitCount_ += codeSize_;
  if (bitCount_ < 32) return;
  // Four bytes at a time, least significant first.
  if (dataRoom_ < dataUsed_ + 4) GrowData();
  uint8_t* out = data_.get() + dataUsed_;
  for (int byte = 0; byte < 4; ++byte) out[byte] = static_cast<uint8_t>(bits_ >> (8 * byte));
  dataUsed_ += 4;
  bits_ >>= 32;
  bitCount_ -= 32;
}

// After a code was written, the string it stands for followed by the next pixel becomes the next
// code; returns it, or 0 when the table, full, starts over instead.
inline int GifLzwEncoder::NextCode() {
  if (next_ < kMaxCodes) {
    // The decoder widens its codes once the table reaches the next power of two.
    if (next_ == (1 << codeSize_)) ++codeSize_;
    return next_++;
  }
  Emit(kClear);
  ResetTable();
  return 0;
}

void GifLzwEncoder::Encode(const uint8_t* pixels, size_t width, size_t height, size_t rowStride,
                           int scale) {
  if (scale < 1 || scale > kMaxScale) throw std::invalid_argument("GIF enlargement out of range");
  // Rows alike (a screen's background) are read once and added as often as they come; the
  // colours are looked for in the first of each.
  groups_.clear();
  bool seen[16] = {};
  for (size_t y = 0; y < height;) {
    const uint8_t* row = pixels + y * rowStride;
    size_t alike = 1;
    while (y + alike < height && std::memcmp(row, row + alike * rowStride, width) == 0) ++alike;
    for (size_t x = 0; x < width; ++x) seen[row[x] & 15] = true;
    groups_.push_back(static_cast<uint32_t>(alike));
    y += alike;
  }
  uint16_t colours = 0;
  for (int colour = 0; colour < 16; ++colour)
    colours |= static_cast<uint16_t>(seen[colour] << colour);
  Begin(colours, scale);
  runs_.clear();
  size_t y = 0;
  for (const uint32_t alike : groups_) {
    PrepareRow(pixels + y * rowStride, width);
    for (size_t n = 0; n < alike * scale_; ++n) AddRow(width);
    for (size_t left = alike; left > 0;) {
      const size_t rows = std::min<size_t>(left, 256);
      runs_.push_back(static_cast<uint8_t>(rows - 1));
      runs_.insert(runs_.end(), rowRuns_.begin(), rowRuns_.end());
      left -= rows;
    }
    y += alike;
  }
  Finish();
}

void GifLzwEncoder::PrepareRow(const uint8_t* pixels, size_t count) {
  row_.resize(count);
  runEnds_.resize(count);
  uint8_t* columns = row_.data();
  uint32_t* runEnds = runEnds_.data();
  rowRuns_.clear();
  for (size_t x = 0; x < count;) {
    const int colour = pixels[x] & 15;
    const size_t end = x + 1 + SameColourRun(pixels + x + 1, count - x - 1, colour);
    size_t length = end - x;
    for (; length > 16; length -= 16) rowRuns_.push_back(static_cast<uint8_t>(15 << 4 | colour));
    rowRuns_.push_back(static_cast<uint8_t>((length - 1) << 4 | colour));
    // One loop for both: a text row's runs are short, too short to call a fill for each.
    for (const uint8_t column = columnOf_[colour]; x < end; ++x) {
      columns[x] = column;
      runEnds[x] = static_cast<uint32_t>(end);
    }
  }
}

bool GifLzwEncoder::SamePicture(const uint8_t* pixels, size_t width, size_t height,
                                size_t rowStride, const std::vector<uint8_t>& runs) {
  size_t at = 0;
  for (size_t y = 0; y < height;) {
    if (at == runs.size()) return false;
    const size_t rows = runs[at++] + size_t{1};
    if (rows > height - y) return false;
    size_t rowEnd = at;
    for (size_t n = 0; n < rows; ++n, ++y) {
      const uint8_t* row = pixels + y * rowStride;
      rowEnd = at;
      for (size_t x = 0; x < width;) {
        if (rowEnd == runs.size()) return false;
        const int colour = runs[rowEnd] & 15;
        const size_t length = (runs[rowEnd++] >> 4) + size_t{1};
        if (length > width - x) return false;
        for (const size_t end = x + length; x < end; ++x)
          if ((row[x] & 15) != colour) return false;
      }
    }
    at = rowEnd;
  }
  return at == runs.size();
}

// Adds the prepared row once, enlarged. The place in it is (x, k): pixel x of the row, of which
// k copies are read. The string read so far is either one colour (`run` pixels of it, and the
// pixel at the place is that colour too), or it is mixed and the place is the start of a pixel.
void GifLzwEncoder::AddRow(size_t count) {
  if (count == 0) return;
  const uint8_t* columns = row_.data();
  const uint32_t* runEnds = runEnds_.data();
  const size_t scale = scale_, width = columns_;
  uint16_t* along = along_.get();
  size_t x = 0, k = 0;
  int prefix = prefix_, run = run_, runColumn = runColumn_;
  if (prefix < 0) {  // the image's first pixel
    runColumn = columns[0];
    prefix = colourOf_[runColumn];
    run = 1;
    k = 1;
  } else if (run == 0 || columns[0] != runColumn) {
    goto mixed;
  }

  for (;;) {
    // One colour: as many more pixels of it as the longest such string in the table takes, in
    // one jump, up to where its run in the row ends.
    {
      const size_t ahead = (runEnds[x] - x) * scale - k;
      const size_t room = static_cast<size_t>(runLength_[runColumn] - run);
      if (ahead <= room) {
        run += static_cast<int>(ahead);
        prefix = runCodes_[RunIndex(run, runColumn)];
        x = runEnds[x];
        k = 0;
        if (x == count) goto done;
        goto mixed;  // the next pixel has another colour
      }
      // The longest string of the colour is not followed by it in the table: it is written and
      // grows by one, and the next string starts with the colour again.
      const int longest = runLength_[runColumn];
      prefix = runCodes_[RunIndex(longest, runColumn)];
      const size_t at = k + room;
      x += at / scale;
      k = at % scale + 1;
      Emit(prefix);
      if (const int grown = NextCode(); grown != 0) {
        runCodes_[RunIndex(longest + 1, runColumn)] = static_cast<uint16_t>(grown);
        runLength_[runColumn] = longest + 1;
      }
      prefix = colourOf_[runColumn];
      run = 1;
      continue;
    }

  mixed:
    // Whole enlarged pixels, each in one look-up (along_) whether the string goes through it or
    // ends in it.
    run = 0;
    for (;;) {
      const int column = columns[x];
      const size_t at = static_cast<size_t>(prefix) * width + column;
      const uint32_t reached = along[at];
      if (reached != 0 && AlongSteps(reached) == scale) {
        prefix = static_cast<int>(reached & kAlongCode);
        if (++x == count) goto done;
        continue;
      }
      // The string ends inside the enlarged pixel, after the steps the table holds: it is
      // written, the string one step further becomes the next code, and the next string starts
      // with that pixel's colour.
      const size_t found = reached != 0 ? AlongSteps(reached) : 0;
      Emit(reached != 0 ? static_cast<int>(reached & kAlongCode) : prefix);
      if (const int grown = NextCode(); grown != 0) {
        if (reached == 0) filled_.push_back(static_cast<uint16_t>(at));
        along[at] = Along(grown, found + 1);
      }
      runColumn = column;
      prefix = colourOf_[column];
      run = 1;
      k = found + 1;
      break;
    }
  }

done:
  prefix_ = prefix;
  run_ = run;
  runColumn_ = runColumn;
}

void GifLzwEncoder::Finish() {
  if (prefix_ >= 0) {
    Emit(prefix_);
    // The decoder counts that code too before it reads the end code.
    if (next_ < kMaxCodes && next_ == (1 << codeSize_)) ++codeSize_;
  }
  Emit(kEnd);
  // The last bits, padded with zeros to a whole byte.
  if (dataRoom_ < dataUsed_ + 4) GrowData();
  for (; bitCount_ > 0; bitCount_ -= 8, bits_ >>= 8)
    data_[dataUsed_++] = static_cast<uint8_t>(bits_);
  bits_ = 0;
  bitCount_ = 0;
  prefix_ = -1;
  // Sub-blocks: a length byte, then at most 255 bytes.
  blocks_.clear();
  blocks_.reserve(dataUsed_ + dataUsed_ / 255 + 1);
  for (size_t at = 0; at < dataUsed_; at += 255) {
    const size_t length = std::min<size_t>(255, dataUsed_ - at);
    blocks_.push_back(static_cast<uint8_t>(length));
    blocks_.insert(blocks_.end(), data_.get() + at, data_.get() + at + length);
  }
}
