#include "host/headless/frame_image.h"

#include <gif_lib.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "host/lcd.h"

std::vector<uint8_t> CurrentDisplayIndices() {
  std::vector<uint8_t> out(kLcdWidth * kLcdHeight, 0);
  if (DisplayShowsFrame()) std::copy(std::begin(lcd.frame), std::end(lcd.frame), out.begin());
  return out;
}

namespace {
std::vector<uint8_t> ScaledRow(const std::vector<uint8_t>& indices, int y, int scale) {
  std::vector<uint8_t> row(static_cast<size_t>(kLcdWidth) * scale);
  for (int x = 0; x < kLcdWidth; ++x)
    for (int s = 0; s < scale; ++s) row[x * scale + s] = indices[y * kLcdWidth + x];
  return row;
}
}  // namespace

GifRecorder::~GifRecorder() {
  if (file_) Close(pendingSince_);
}

std::string GifRecorder::Open(const std::string& path, int scale) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) return "cannot write " + path;
  scale_ = scale;
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = {lcdPalette[i].red, lcdPalette[i].green, lcdPalette[i].blue};
  ColorMapObject* map = GifMakeMapObject(16, colours);
  EGifSetGifVersion(gif, true);
  if (EGifPutScreenDesc(gif, kLcdWidth * scale, kLcdHeight * scale, 4, 0, map) == GIF_ERROR) {
    GifFreeMapObject(map);
    EGifCloseFile(gif, &error);
    return "cannot encode " + path;
  }
  GifFreeMapObject(map);
  // Loop forever, like the desktop movie.
  unsigned char loop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  unsigned char loopData[] = {1, 0, 0};
  EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
  EGifPutExtensionBlock(gif, sizeof loop, loop);
  EGifPutExtensionBlock(gif, sizeof loopData, loopData);
  EGifPutExtensionTrailer(gif);
  file_ = gif;
  return "";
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
    GraphicsControlBlock gcb = {DISPOSAL_UNSPECIFIED, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    EGifPutImageDesc(gif, 0, 0, kLcdWidth * scale_, kLcdHeight * scale_, false, nullptr);
    for (int y = 0; y < kLcdHeight; ++y) {
      std::vector<uint8_t> row = ScaledRow(pending_, y, scale_);
      for (int s = 0; s < scale_; ++s) EGifPutLine(gif, row.data(), static_cast<int>(row.size()));
    }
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
  if (EGifCloseFile(static_cast<GifFileType*>(file_), &error) == GIF_ERROR)
    error_ = "cannot finish the GIF file";
  file_ = nullptr;
  return error_;
}
