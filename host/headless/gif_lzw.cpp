#include "host/headless/gif_lzw.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// How many of the `most` pixels from `pixels` on are of the colour, counted from the first: eight
// at a time, since the runs of an enlarged picture are long.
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

GifLzwEncoder::GifLzwEncoder() = default;

void GifLzwEncoder::ResetTable() {
  for (const uint16_t at : filled_) steps_[at] = 0;
  filled_.clear();
  std::fill(runOf_.begin() + kEnd + 1, runOf_.begin() + next_, 0);
  for (int colour = 0; colour < 16; ++colour) runLength_[colour] = 1;  // the root codes
  next_ = kEnd + 1;
  codeSize_ = kMinCodeSize + 1;
}

void GifLzwEncoder::Begin(int repeat) {
  if (steps_.empty()) {
    steps_.assign(static_cast<size_t>(kMaxCodes) * 16, 0);
    filled_.reserve(kMaxCodes);
    runCodes_ = std::make_unique_for_overwrite<uint16_t[]>(static_cast<size_t>(kMaxCodes) * 16);
    runOf_.assign(kMaxCodes, 0);
    for (int colour = 0; colour < 16; ++colour) {
      runCodes_[RunIndex(1, colour)] = static_cast<uint16_t>(colour);
      runOf_[colour] = static_cast<uint16_t>(1 << 4 | colour);
    }
  }
  repeat_ = std::max(repeat, 1);
  blocks_.clear();
  dataUsed_ = 0;
  bits_ = 0;
  bitCount_ = 0;
  prefix_ = -1;
  ResetTable();  // clears what the image before filled
  Emit(kClear);
}

void GifLzwEncoder::Emit(int code) {
  bits_ |= static_cast<uint64_t>(code) << bitCount_;
  bitCount_ += codeSize_;
  if (bitCount_ < 32) return;
  // Four bytes at a time, least significant first.
  if (data_.size() < dataUsed_ + 4) data_.resize(std::max<size_t>(4096, 2 * data_.size()));
  uint8_t* out = data_.data() + dataUsed_;
  for (int byte = 0; byte < 4; ++byte) out[byte] = static_cast<uint8_t>(bits_ >> (8 * byte));
  dataUsed_ += 4;
  bits_ >>= 32;
  bitCount_ -= 32;
}

void GifLzwEncoder::Add(const uint8_t* pixels, size_t count, int times) {
  runEnds_.resize(count);
  for (size_t start = 0; start < count;) {
    const size_t end = start + SameColourRun(pixels + start, count - start, pixels[start] & 15);
    std::fill(runEnds_.begin() + static_cast<ptrdiff_t>(start),
              runEnds_.begin() + static_cast<ptrdiff_t>(end), static_cast<uint32_t>(end));
    start = end;
  }
  for (int n = 0; n < times; ++n) AddOnce(pixels, count);
}

void GifLzwEncoder::AddOnce(const uint8_t* pixels, size_t count) {
  const uint32_t* runEnds = runEnds_.data();
  size_t i = 0;
  if (prefix_ < 0 && count > 0) prefix_ = pixels[i++] & 15;
  int prefix = prefix_;
  uint32_t* steps = steps_.data();
  const size_t repeat = static_cast<size_t>(repeat_);
  for (; i < count; ++i) {
    const int pixel = pixels[i] & 15;
    // A string of one colour, `run` pixels long, continued by that colour: as many more pixels
    // of it as the longest such string in the table takes lead from code to code one by one.
    const int run = runOf_[prefix] >> 4, runColour = runOf_[prefix] & 15;
    if (run != 0 && runColour == pixel && runLength_[pixel] > run) {
      const size_t most = std::min<size_t>(count - i, runLength_[pixel] - run);
      const size_t more = std::min<size_t>(most, runEnds[i] - i);
      prefix = runCodes_[RunIndex(run + more, pixel)];
      i += more - 1;
      continue;
    }
    const size_t at = static_cast<size_t>(prefix) * 16 + pixel;
    const uint32_t step = steps[at];
    // One enlarged pixel: `repeat` pixels of this colour, stepped at once when every step of them
    // is in the table; the first time, the steps are looked up one by one and remembered.
    if (repeat > 1 && runEnds[i] - i >= repeat) {
      if (step >> 16 != 0) {
        prefix = static_cast<int>(step >> 16);
        i += repeat - 1;
        continue;
      }
      uint32_t code = static_cast<uint32_t>(prefix);
      size_t found = 0;
      for (uint32_t child; found < repeat && (child = steps[code * 16 + pixel] & 0xFFFF) != 0;
           ++found)
        code = child;
      if (found == repeat) {
        steps[at] = step | code << 16;  // listed in filled_ already, with its first step
        prefix = static_cast<int>(code);
        i += repeat - 1;
        continue;
      }
      // The string ends inside the enlarged pixel: it grows at its end.
      prefix = static_cast<int>(code);
      i += found;
    } else if ((step & 0xFFFF) != 0) {
      prefix = static_cast<int>(step & 0xFFFF);
      continue;
    }
    Emit(prefix);
    if (next_ < kMaxCodes) {
      // The decoder widens its codes once the table reaches the next power of two.
      if (next_ == (1 << codeSize_)) ++codeSize_;
      const size_t grown = static_cast<size_t>(prefix) * 16 + pixel;
      steps[grown] |= static_cast<uint32_t>(next_);
      filled_.push_back(static_cast<uint16_t>(grown));
      const int prefixRun = runOf_[prefix] >> 4;
      if (prefixRun != 0 && (runOf_[prefix] & 15) == pixel) {  // the run one pixel longer
        runCodes_[RunIndex(prefixRun + 1, pixel)] = static_cast<uint16_t>(next_);
        runOf_[next_] = static_cast<uint16_t>((prefixRun + 1) << 4 | pixel);
        runLength_[pixel] = prefixRun + 1;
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
  // The last bits, padded with zeros to a whole byte.
  data_.resize(std::max(data_.size(), dataUsed_ + 4));
  for (; bitCount_ > 0; bitCount_ -= 8, bits_ >>= 8)
    data_[dataUsed_++] = static_cast<uint8_t>(bits_);
  bits_ = 0;
  bitCount_ = 0;
  prefix_ = -1;
  // Sub-blocks: a length byte, then at most 255 bytes.
  blocks_.clear();
  for (size_t at = 0; at < dataUsed_; at += 255) {
    const size_t length = std::min<size_t>(255, dataUsed_ - at);
    blocks_.push_back(static_cast<uint8_t>(length));
    blocks_.insert(blocks_.end(), data_.begin() + static_cast<ptrdiff_t>(at),
                   data_.begin() + static_cast<ptrdiff_t>(at + length));
  }
}
