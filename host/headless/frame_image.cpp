#include "host/headless/frame_image.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>

#include "host/atomic_file.h"
#include "host/headless/gif_lzw.h"
#include "host/instrument_view.h"
#include "host/lcd.h"

std::vector<uint8_t> CurrentDisplayIndices() {
  if (!DisplayShowsFrame()) return std::vector<uint8_t>(kLcdWidth * kLcdHeight, 0);
  const LcdPixel* frame = DisplayedFrame();
  return std::vector<uint8_t>(frame, frame + kLcdWidth * kLcdHeight);
}

namespace {
// The smallest box holding every pixel where the two frames differ; false when none does.
bool ChangedBox(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int* left,
                int* top, int* right, int* bottom) {
  *top = kLcdHeight, *bottom = -1, *left = kLcdWidth, *right = -1;
  for (int y = 0; y < kLcdHeight; ++y) {
    const uint8_t* a = before.data() + y * kLcdWidth;
    const uint8_t* b = after.data() + y * kLcdWidth;
    if (std::memcmp(a, b, kLcdWidth) == 0) continue;
    *top = std::min(*top, y);
    *bottom = y;
    int x = 0;
    while (a[x] == b[x]) ++x;
    *left = std::min(*left, x);
    x = kLcdWidth - 1;
    while (a[x] == b[x]) --x;
    *right = std::max(*right, x);
  }
  return *bottom >= 0;
}
}  // namespace

GifRecorder::~GifRecorder() {
  if (file_) Close(pendingSince_);
}

namespace {
std::string GifReason(int error) {
  const char* text = GifErrorString(error);
  return text ? text : "the GIF cannot be written";
}

// giflib hands every piece of the file here; the first failed write is kept, with its reason,
// and nothing more is written after it.
int WriteToTemporary(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* recorder = static_cast<GifRecorder*>(gif->UserData);
  return recorder->WriteBytes(bytes, length);
}
}  // namespace

int GifRecorder::WriteBytes(const uint8_t* bytes, int length) {
  if (writeError_ != 0 || !out_ || length < 0) return 0;
  errno = 0;
  const size_t written = std::fwrite(bytes, 1, static_cast<size_t>(length), out_->Stream());
  if (written != static_cast<size_t>(length)) writeError_ = errno ? errno : EIO;
  return static_cast<int>(written);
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
  int error = 0;
  GifFileType* gif = EGifOpen(this, WriteToTemporary, &error);
  if (!gif) {
    out_.reset();
    return path + ": " + GifReason(error);
  }
  file_ = gif;
  scale_ = scale;
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = {lcdPalette[i].red, lcdPalette[i].green, lcdPalette[i].blue};
  ColorMapObject* map = GifMakeMapObject(16, colours);
  EGifSetGifVersion(gif, true);
  const int described = EGifPutScreenDesc(gif, kLcdWidth * scale, kLcdHeight * scale, 4, 0, map);
  GifFreeMapObject(map);
  if (described == GIF_ERROR) {
    EGifCloseFile(gif, &error);
    file_ = nullptr;
    const std::string reason = Reason(path);
    out_.reset();
    return reason;
  }
  // Loop forever, like the desktop movie.
  unsigned char loop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  unsigned char loopData[] = {1, 0, 0};
  EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
  EGifPutExtensionBlock(gif, sizeof loop, loop);
  EGifPutExtensionBlock(gif, sizeof loopData, loopData);
  EGifPutExtensionTrailer(gif);
  return "";
}

std::string GifRecorder::Reason(const std::string& path) const {
  return path + ": " + std::strerror(writeError_ ? writeError_ : EIO);
}

void GifRecorder::WritePending(uint64_t untilMs) {
  auto* gif = static_cast<GifFileType*>(file_);
  if (!gif || pending_.empty()) return;
  // Delays are in hundredths of a second of instrument time; rounding is carried forward so a
  // long recording does not drift.
  uint64_t centis = (untilMs - writtenUntil_) / 10;
  if (centis == 0) return;  // shown for less than 10 ms: folded into the next frame
  while (centis > 0) {
    uint16_t delay = static_cast<uint16_t>(centis > 65535 ? 65535 : centis);
    GraphicsControlBlock gcb = {DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    // Every frame but the first is the box that changed, drawn over the frame before it. A frame
    // that changed nothing (a long one continued) is one unchanged pixel.
    int left = 0, top = 0, right = kLcdWidth - 1, bottom = kLcdHeight - 1;
    if (!written_.empty() && !ChangedBox(written_, pending_, &left, &top, &right, &bottom))
      left = top = right = bottom = 0;
    const int width = right - left + 1;
    EGifPutImageDesc(gif, left * scale_, top * scale_, width * scale_, (bottom - top + 1) * scale_,
                     false, nullptr);
    row_.resize(static_cast<size_t>(width) * scale_);
    lzw_.Begin();
    for (int y = top; y <= bottom; ++y) {
      const uint8_t* source = pending_.data() + y * kLcdWidth + left;
      for (int x = 0; x < width; ++x)
        std::fill_n(row_.begin() + static_cast<ptrdiff_t>(x) * scale_, scale_, source[x]);
      for (int s = 0; s < scale_; ++s) lzw_.Add(row_.data(), row_.size());
    }
    lzw_.Finish();
    // The data goes out as compressed blocks, each a length byte and its bytes.
    const std::vector<uint8_t>& blocks = lzw_.Blocks();
    bool first = true;
    for (size_t at = 0; at < blocks.size(); at += blocks[at] + 1u, first = false) {
      if (first)
        EGifPutCode(gif, GifLzwEncoder::kMinCodeSize, blocks.data() + at);
      else
        EGifPutCodeNext(gif, blocks.data() + at);
    }
    EGifPutCodeNext(gif, nullptr);
    written_ = pending_;
    ++framesWritten_;
    centis -= delay;
  }
  writtenUntil_ += (untilMs - writtenUntil_) / 10 * 10;
}

void GifRecorder::AddFrame(const std::vector<uint8_t>& indices, uint64_t ms) {
  if (!file_ || indices == pending_) return;
  if (pending_.empty()) {
    writtenUntil_ = ms;
  } else {
    WritePending(ms);
  }
  pending_ = indices;
  pendingSince_ = ms;
}

std::string GifRecorder::Close(uint64_t ms) {
  if (!file_) return error_;
  if (!pending_.empty()) WritePending(std::max<uint64_t>(ms, pendingSince_ + 1000));
  int error = 0;
  const bool closed = EGifCloseFile(static_cast<GifFileType*>(file_), &error) != GIF_ERROR;
  file_ = nullptr;
  const std::string path = out_->Path();
  if (writeError_ != 0) {
    error_ = Reason(path);
  } else if (!closed) {
    error_ = path + ": " + GifReason(error);
  } else if (!out_->Commit()) {
    error_ = out_->Error();
  }
  out_.reset();  // the temporary goes unless it was renamed into place
  return error_;
}
