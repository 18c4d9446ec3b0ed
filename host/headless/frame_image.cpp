#include "host/headless/frame_image.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>

#include "host/atomic_file.h"
#include "host/headless/gif_lzw.h"
#include "host/instrument_view.h"
#include "host/lcd.h"

std::span<const uint8_t> DisplayIndicesNow() {
  static const uint8_t kDark[kLcdWidth * kLcdHeight] = {};  // palette index 0 is black
  return {DisplayShowsFrame() ? DisplayedFrame() : kDark, kLcdWidth * kLcdHeight};
}

std::vector<uint8_t> CurrentDisplayIndices() {
  const std::span<const uint8_t> now = DisplayIndicesNow();
  return {now.begin(), now.end()};
}

namespace {
static_assert(kLcdWidth % 8 == 0, "rows are compared eight pixels at a time");

// Where two rows of the display that differ first differ, from the left; eight pixels at a time.
int FirstDifference(const uint8_t* a, const uint8_t* b) {
  for (int x = 0;; x += 8) {
    uint64_t wordA, wordB;
    std::memcpy(&wordA, a + x, 8);
    std::memcpy(&wordB, b + x, 8);
    if (wordA != wordB) {
      if constexpr (std::endian::native == std::endian::little)
        return x + std::countr_zero(wordA ^ wordB) / 8;
      while (a[x] == b[x]) ++x;
      return x;
    }
  }
}

// And where they last differ.
int LastDifference(const uint8_t* a, const uint8_t* b) {
  for (int x = kLcdWidth - 8;; x -= 8) {
    uint64_t wordA, wordB;
    std::memcpy(&wordA, a + x, 8);
    std::memcpy(&wordB, b + x, 8);
    if (wordA != wordB) {
      if constexpr (std::endian::native == std::endian::little)
        return x + 7 - std::countl_zero(wordA ^ wordB) / 8;
      x += 7;
      while (a[x] == b[x]) --x;
      return x;
    }
  }
}

// The smallest box holding every pixel where the two frames differ, looked for in rows
// fromRow-toRow only; false when none does.
bool ChangedBox(const uint8_t* before, const uint8_t* after, int fromRow, int toRow, int* left,
                int* top, int* right, int* bottom) {
  *top = kLcdHeight, *bottom = -1, *left = kLcdWidth, *right = -1;
  for (int y = std::max(fromRow, 0); y <= std::min(toRow, kLcdHeight - 1); ++y) {
    const uint8_t* a = before + y * kLcdWidth;
    const uint8_t* b = after + y * kLcdWidth;
    if (std::memcmp(a, b, kLcdWidth) == 0) continue;
    *top = std::min(*top, y);
    *bottom = y;
    *left = std::min(*left, FirstDifference(a, b));
    *right = std::max(*right, LastDifference(a, b));
  }
  return *bottom >= 0;
}

// Copies the box (inclusive corners) of one frame into another.
void CopyBox(const uint8_t* from, uint8_t* to, int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y)
    std::memcpy(to + y * kLcdWidth + left, from + y * kLcdWidth + left,
                static_cast<size_t>(right - left + 1));
}
}  // namespace

GifRecorder::~GifRecorder() {
  if (out_) Close(pendingSince_);
}

void GifRecorder::Write(std::initializer_list<uint8_t> bytes) {
  Write(std::data(bytes), bytes.size());
}

void GifRecorder::Write(const uint8_t* bytes, size_t length) {
  if (writeError_ != 0 || !out_) return;
  errno = 0;
  if (std::fwrite(bytes, 1, length, out_->Stream()) != length) writeError_ = errno ? errno : EIO;
}

void GifRecorder::WriteWord(int value) {
  Write({static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8 & 0xFF)});
}

std::string GifRecorder::Open(const std::string& path, int scale) {
  // The GIF grows beside its path and replaces it only when it is finished: a failure on the way
  // (a full disk) leaves an earlier file untouched.
  out_ = std::make_unique<AtomicFile>(path);
  if (!out_->IsOpen()) {
    error_ = out_->Error();
    out_.reset();
    return error_;
  }
  scale_ = scale;
  // The header and the screen: GIF89a (for the delays and the loop), the display's size, a
  // table of 16 colours (4 bits of colour resolution, 4-bit indices), background 0.
  Write({'G', 'I', 'F', '8', '9', 'a'});
  WriteWord(kLcdWidth * scale);
  WriteWord(kLcdHeight * scale);
  Write({0x80 | (4 - 1) << 4 | (4 - 1), 0, 0});
  for (const PaletteColour& colour : lcdPalette) Write({colour.red, colour.green, colour.blue});
  // Loop forever, like the desktop movie: the application extension of that name.
  Write({0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
  if (writeError_ != 0) {
    const std::string reason = Reason(path);
    out_.reset();
    return reason;
  }
  return "";
}

std::string GifRecorder::Reason(const std::string& path) const {
  return path + ": " + std::strerror(writeError_ ? writeError_ : EIO);
}

void GifRecorder::WritePending(uint64_t untilMs) {
  if (!out_ || pending_.empty()) return;
  // Delays are in hundredths of a second of instrument time; rounding is carried forward so a
  // long recording does not drift.
  uint64_t centis = (untilMs - writtenUntil_) / 10;
  if (centis == 0) return;  // shown for less than 10 ms: folded into the next frame
  // Every frame but the first is the box that changed, drawn over the frame before it. A frame
  // that changed nothing (a long one continued) is one unchanged pixel.
  int left = 0, top = 0, right = kLcdWidth - 1, bottom = kLcdHeight - 1;
  if (!written_.empty() && !ChangedBox(written_.data(), pending_.data(), pendingFromRow_,
                                       pendingToRow_, &left, &top, &right, &bottom))
    left = top = right = bottom = 0;
  // The file shows the pending frame from here on.
  if (written_.empty()) {
    written_ = pending_;
  } else {
    CopyBox(pending_.data(), written_.data(), left, top, right, bottom);
  }
  pendingFromRow_ = std::numeric_limits<int>::max();
  pendingToRow_ = -1;
  while (centis > 0) {
    const auto delay = static_cast<uint16_t>(centis > 65535 ? 65535 : centis);
    // The graphic control extension: the frame stays (disposal 1: do not dispose) for `delay`,
    // no colour is transparent.
    Write({0x21, 0xF9, 4, 1 << 2, static_cast<uint8_t>(delay & 0xFF),
           static_cast<uint8_t>(delay >> 8), 0xFF, 0});
    const int width = right - left + 1, height = bottom - top + 1;
    // The image descriptor: where the box goes, no colour table of its own, not interlaced.
    Write({0x2C});
    WriteWord(left * scale_);
    WriteWord(top * scale_);
    WriteWord(width * scale_);
    WriteWord(height * scale_);
    Write({0});
    // The image data: the smallest code size, the sub-blocks, the empty block that ends them.
    const std::vector<uint8_t>& blocks = EncodedBox(left, top, width, height);
    Write({GifLzwEncoder::kMinCodeSize});
    Write(blocks.data(), blocks.size());
    Write({0});
    ++framesWritten_;
    centis -= delay;
    left = top = right = bottom = 0;  // a frame too long for one delay goes on unchanged
  }
  writtenUntil_ += (untilMs - writtenUntil_) / 10 * 10;
}

const std::vector<uint8_t>& GifRecorder::EncodedBox(int left, int top, int width, int height) {
  // The image data depends on the pixels only, not on where the box is: a box of the same pixels
  // anywhere (a cursor blinking in another field) is taken too. The one taken becomes the newest.
  const uint8_t* box = pending_.data() + top * kLcdWidth + left;
  for (auto e = encoded_.rbegin(); e != encoded_.rend(); ++e)
    if (e->width == width && e->height == height &&
        GifLzwEncoder::SamePicture(box, static_cast<size_t>(width), static_cast<size_t>(height),
                                   kLcdWidth, e->runs)) {
      std::rotate(e.base() - 1, e.base(), encoded_.end());
      return encoded_.back().blocks;
    }

  lzw_.Encode(box, static_cast<size_t>(width), static_cast<size_t>(height), kLcdWidth, scale_);
  Encoded& kept = encoded_.emplace_back(Encoded{
      .width = width, .height = height, .runs = lzw_.TakeRuns(), .blocks = lzw_.TakeBlocks()});
  encodedBytes_ += kept.runs.size() + kept.blocks.size();
  // The oldest go when there are too many, or they take too much memory (boxes of noise).
  while (encoded_.size() > 1 && (encoded_.size() > kBoxesKept || encodedBytes_ > kBytesKept)) {
    encodedBytes_ -= encoded_.front().runs.size() + encoded_.front().blocks.size();
    encoded_.erase(encoded_.begin());
  }
  return encoded_.back().blocks;
}

void GifRecorder::AddFrame(const uint8_t* indices, uint64_t ms) {
  if (!out_) return;
  if (pending_.empty()) {  // the first frame
    pending_.assign(indices, indices + kLcdWidth * kLcdHeight);
    pendingFromRow_ = 0;
    pendingToRow_ = kLcdHeight - 1;
    writtenUntil_ = pendingSince_ = ms;
    return;
  }
  int left, top, right, bottom;
  if (!ChangedBox(pending_.data(), indices, 0, kLcdHeight - 1, &left, &top, &right, &bottom))
    return;  // the same picture: the pending frame goes on
  WritePending(ms);
  // The pending frame becomes the new picture where that differs; the file's frame may differ
  // from it in those rows and in the rows of a pending frame not written (shown under 10 ms).
  CopyBox(indices, pending_.data(), left, top, right, bottom);
  pendingFromRow_ = std::min(pendingFromRow_, top);
  pendingToRow_ = std::max(pendingToRow_, bottom);
  pendingSince_ = ms;
}

void GifRecorder::AddDisplay(uint64_t ms) {
  AddFrame(DisplayIndicesNow().data(), ms);
}

std::string GifRecorder::Close(uint64_t ms) {
  if (!out_) return error_;
  if (!pending_.empty()) WritePending(std::max<uint64_t>(ms, pendingSince_ + 1000));
  pending_.clear();
  Write({0x3B});  // the trailer
  if (writeError_ != 0) {
    error_ = Reason(out_->Path());
  } else if (!out_->Commit()) {
    error_ = out_->Error();
  }
  out_.reset();  // the temporary goes unless it was renamed into place
  return error_;
}
