// The display as pictures: its palette indices now, and an animated GIF of many frames (one
// frame as PNG: png_file.h).
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/atomic_file.h"
#include "host/headless/gif_lzw.h"

// The display as the windows show it now: LcdFrame, or all black while the display is dark.
std::vector<uint8_t> CurrentDisplayIndices();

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
  // Adds the display as it looks at instrument time ms (identical frames are folded).
  void AddFrame(const std::vector<uint8_t>& indices, uint64_t ms);
  // Writes the last frame (shown for at least 1 s), closes the file and puts it in place.
  std::string Close(uint64_t ms);
  size_t FramesWritten() const { return framesWritten_; }

  // For giflib's output function: writes to the temporary file, keeping the first failure.
  int WriteBytes(const uint8_t* bytes, int length);

 private:
  void WritePending(uint64_t untilMs);
  std::string Reason(const std::string& path) const;
  std::unique_ptr<AtomicFile> out_;
  int writeError_ = 0;  // errno of the first failed write
  void* file_ = nullptr;
  int scale_ = 1;
  std::vector<uint8_t> pending_;
  std::vector<uint8_t> written_;  // the picture the file shows after its last frame
  std::vector<uint8_t> row_;      // one scaled row of a frame
  GifLzwEncoder lzw_;
  uint64_t pendingSince_ = 0;
  uint64_t writtenUntil_ = 0;
  size_t framesWritten_ = 0;
  std::string error_;
};
