#include "host/headless/gif_lzw.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "host/headless/frame_image.h"
#include "host/lcd.h"

namespace {

using Picture = std::vector<uint8_t>;

// What a GIF shows after each of its frames, each drawn over the one before.
std::vector<Picture> DecodeGif(const std::string& path, int* width) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  std::vector<Picture> shown;
  if (!gif) return shown;
  if (DGifSlurp(gif) == GIF_OK) {
    *width = gif->SWidth;
    Picture canvas(static_cast<size_t>(gif->SWidth) * gif->SHeight, 0xFF);
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      const GifImageDesc& d = image.ImageDesc;
      for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x)
          canvas[(d.Top + y) * gif->SWidth + d.Left + x] = image.RasterBits[y * d.Width + x];
      shown.push_back(canvas);
    }
  }
  DGifCloseFile(gif, &error);
  return shown;
}

Picture Enlarged(const Picture& picture, int scale) {
  Picture out(picture.size() * scale * scale);
  const int width = kLcdWidth * scale;
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t x = i % width, y = i / width;
    out[i] = picture[(y / scale) * kLcdWidth + x / scale];
  }
  return out;
}

// Pictures that make the encoder fill its table and start over (noise), widen its codes at every
// step, change a small box, and hold one colour only.
TEST(GifLzwTest, RecordedFramesDecodeToThePictures) {
  std::mt19937 random(7);
  std::vector<Picture> frames;
  Picture noise(kLcdWidth * kLcdHeight);
  for (uint8_t& p : noise) p = random() % 16;
  frames.push_back(noise);
  Picture boxed = noise;
  for (int y = 30; y < 40; ++y)
    for (int x = 100; x < 130; ++x) boxed[y * kLcdWidth + x] = 9;
  frames.push_back(boxed);
  frames.push_back(Picture(kLcdWidth * kLcdHeight, 15));
  Picture stripes(kLcdWidth * kLcdHeight);
  for (size_t i = 0; i < stripes.size(); ++i) stripes[i] = (i / 7) % 16;
  frames.push_back(stripes);
  frames.push_back(stripes);  // the same again: folded into the one before

  for (int scale : {1, 3}) {
    char path[] = "/tmp/korvan-gif-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
      GifRecorder recorder;
      ASSERT_EQ(recorder.Open(path, scale), "");
      for (size_t i = 0; i < frames.size(); ++i) recorder.AddFrame(frames[i], 1000 * i);
      ASSERT_EQ(recorder.Close(1000 * frames.size()), "");
    }
    int width = 0;
    const std::vector<Picture> shown = DecodeGif(path, &width);
    unlink(path);
    ASSERT_EQ(shown.size(), 4u) << "scale " << scale;
    EXPECT_EQ(width, kLcdWidth * scale);
    for (size_t i = 0; i < shown.size(); ++i)
      EXPECT_TRUE(shown[i] == Enlarged(frames[i], scale)) << "scale " << scale << " frame " << i;
  }
}

}  // namespace
