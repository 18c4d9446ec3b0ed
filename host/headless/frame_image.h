// The display as pictures: its palette indices now, and an animated GIF of many frames (one
// frame as PNG: png_file.h).
#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/atomic_file.h"
#include "host/headless/gif_lzw.h"

// The display as the windows show it now: LcdFrame, or all black while the display is dark.
std::vector<uint8_t> CurrentDisplayIndices();
// The same without a copy, valid until the firmware draws again.
std::span<const uint8_t> DisplayIndicesNow();

// An animated GIF written frame by frame; a frame's delay is known when the next one arrives.
class GifRecorder {
 public:
  GifRecorder() = default;
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;
  ~GifRecorder();

  // The file grows beside `path` and is renamed over it by Close once it is complete, so that a
  // failure (a full disk) leaves an earlier file at `path` as it was. Errors read "path: reason".
  std::string Open(const std::string& path, int scale);
  // Adds a picture of the display (kLcdWidth * kLcdHeight indices) as it looks at instrument
  // time ms (identical frames are folded).
  void AddFrame(const uint8_t* indices, uint64_t ms);
  void AddFrame(const std::vector<uint8_t>& indices, uint64_t ms) { AddFrame(indices.data(), ms); }
  // Adds the display as the windows show it now (CurrentDisplayIndices, without the copy).
  void AddDisplay(uint64_t ms);
  // Writes the last frame (shown for at least 1 s), closes the file and puts it in place.
  std::string Close(uint64_t ms);
  size_t FramesWritten() const { return framesWritten_; }

 private:
  // Write to the temporary file, keeping the first failure; nothing more is written after it.
  void Write(std::initializer_list<uint8_t> bytes);
  void Write(const uint8_t* bytes, size_t length);
  void WriteWord(int value);  // 16 bits, the low byte first
  void WritePending(uint64_t untilMs);
  // The compressed image of the box of the pending frame: encoded, or taken from an earlier frame
  // whose box held the same pixels (a highlight moved down and back up again, a screen shown
  // again).
  const std::vector<uint8_t>& EncodedBox(int left, int top, int width, int height);
  std::string Reason(const std::string& path) const;
  std::unique_ptr<AtomicFile> out_;
  int writeError_ = 0;  // errno of the first failed write
  int scale_ = 1;
  // The picture to be written when the next one comes (its delay known then), and the picture
  // the file shows after its last frame. They differ only in rows pendingFromRow_-pendingToRow_:
  // a new picture is copied in only where it changed, and the written one takes only its box.
  std::vector<uint8_t> pending_;
  std::vector<uint8_t> written_;
  int pendingFromRow_ = std::numeric_limits<int>::max(), pendingToRow_ = -1;  // none
  GifLzwEncoder lzw_;
  struct Encoded {
    int width, height;
    std::vector<uint8_t> runs;    // the box's pixels, not enlarged, as the encoder packs them
    std::vector<uint8_t> blocks;  // their image data, as the encoder writes it
  };
  std::vector<Encoded> encoded_;  // the boxes encoded or taken last, the oldest first
  size_t encodedBytes_ = 0;       // the memory they take
  static constexpr size_t kBoxesKept = 64, kBytesKept = size_t{2} << 20;
  uint64_t pendingSince_ = 0;
  uint64_t writtenUntil_ = 0;
  size_t framesWritten_ = 0;
  std::string error_;
};
