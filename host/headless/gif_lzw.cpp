#include "host/headless/gif_lzw.h"

#include <algorithm>

GifLzwEncoder::GifLzwEncoder() = default;

void GifLzwEncoder::ResetTable() {
  std::fill(children_.begin(), children_.begin() + static_cast<ptrdiff_t>(next_) * 16, 0);
  std::fill(runOf_.begin() + kEnd + 1, runOf_.begin() + next_, 0);
  for (int colour = 0; colour < 16; ++colour) runLength_[colour] = 1;  // the root codes
  next_ = kEnd + 1;
  codeSize_ = kMinCodeSize + 1;
}

void GifLzwEncoder::Begin() {
  if (children_.empty()) {
    children_.assign(static_cast<size_t>(kMaxCodes) * 16, 0);
    runCodes_.assign(static_cast<size_t>(kMaxCodes) * 16, 0);
    runOf_.assign(kMaxCodes, 0);
    for (int colour = 0; colour < 16; ++colour) {
      runCodes_[static_cast<size_t>(colour) * kMaxCodes + 1] = static_cast<uint16_t>(colour);
      runOf_[colour] = static_cast<uint16_t>(1 << 4 | colour);
    }
  }
  blocks_.clear();
  blockStart_ = 0;
  bits_ = 0;
  bitCount_ = 0;
  prefix_ = -1;
  next_ = kMaxCodes;  // clears the whole table
  ResetTable();
  Emit(kClear);
}

void GifLzwEncoder::PutByte(uint8_t byte) {
  if (blocks_.size() == blockStart_) blocks_.push_back(0);  // a new sub-block's length byte
  blocks_.push_back(byte);
  if (++blocks_[blockStart_] == 255) blockStart_ = blocks_.size();
}

void GifLzwEncoder::Emit(int code) {
  bits_ |= static_cast<uint32_t>(code) << bitCount_;
  bitCount_ += codeSize_;
  while (bitCount_ >= 8) {
    PutByte(static_cast<uint8_t>(bits_));
    bits_ >>= 8;
    bitCount_ -= 8;
  }
}

void GifLzwEncoder::Add(const uint8_t* pixels, size_t count) {
  size_t i = 0;
  if (prefix_ < 0 && count > 0) prefix_ = pixels[i++] & 15;
  int prefix = prefix_;
  uint16_t* children = children_.data();
  for (; i < count; ++i) {
    const int pixel = pixels[i] & 15;
    // A string of one colour, `run` pixels long, continued by that colour: as many more pixels
    // of it as the longest such string in the table takes lead from code to code one by one.
    const int run = runOf_[prefix] >> 4, runColour = runOf_[prefix] & 15;
    if (run != 0 && runColour == pixel && runLength_[pixel] > run) {
      const size_t most = std::min<size_t>(count - i, runLength_[pixel] - run);
      size_t more = 1;
      while (more < most && (pixels[i + more] & 15) == pixel) ++more;
      prefix = runCodes_[static_cast<size_t>(pixel) * kMaxCodes + run + more];
      i += more - 1;
      continue;
    }
    const uint16_t child = children[prefix * 16 + pixel];
    if (child != 0) {
      prefix = child;
      continue;
    }
    Emit(prefix);
    if (next_ < kMaxCodes) {
      // The decoder widens its codes once the table reaches the next power of two.
      if (next_ == (1 << codeSize_)) ++codeSize_;
      children[prefix * 16 + pixel] = static_cast<uint16_t>(next_);
      if (run != 0 && runColour == pixel) {  // the run one pixel longer
        runCodes_[static_cast<size_t>(pixel) * kMaxCodes + run + 1] = static_cast<uint16_t>(next_);
        runOf_[next_] = static_cast<uint16_t>((run + 1) << 4 | pixel);
        runLength_[pixel] = run + 1;
      }
      ++next_;
    } else {
      Emit(kClear);
      ResetTable();
    }
    prefix = pixel;
  }
  prefix_ = prefix;
}

void GifLzwEncoder::Finish() {
  if (prefix_ >= 0) {
    Emit(prefix_);
    // The decoder counts that code too before it reads the end code.
    if (next_ < kMaxCodes && next_ == (1 << codeSize_)) ++codeSize_;
  }
  Emit(kEnd);
  if (bitCount_ > 0) PutByte(static_cast<uint8_t>(bits_));  // the last bits, padded with zeros
  bits_ = 0;
  bitCount_ = 0;
  prefix_ = -1;
}
