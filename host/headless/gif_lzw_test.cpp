#include "host/headless/gif_lzw.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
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

// A highlight moved down and back up changes the same box to the same pixels again, which the
// recorder writes from the data it made the first time; the same box with other pixels is
// encoded afresh.
TEST(GifLzwTest, BoxesChangedBackAndForthShowTheirPictures) {
  std::mt19937 random(3);
  Picture base(kLcdWidth * kLcdHeight);
  for (uint8_t& p : base) p = random() % 16;
  auto boxed = [&](uint8_t colour) {
    Picture picture = base;
    for (int y = 50; y < 64; ++y)
      for (int x = 8; x < 300; ++x) picture[y * kLcdWidth + x] = colour;
    return picture;
  };
  const std::vector<Picture> frames = {base, boxed(9), base, boxed(9), base, boxed(4), boxed(9)};
  char path[] = "/tmp/korvan-gif-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    GifRecorder recorder;
    ASSERT_EQ(recorder.Open(path, 2), "");
    for (size_t i = 0; i < frames.size(); ++i) recorder.AddFrame(frames[i], 500 * i);
    ASSERT_EQ(recorder.Close(500 * frames.size()), "");
  }
  int width = 0;
  const std::vector<Picture> shown = DecodeGif(path, &width);
  unlink(path);
  ASSERT_EQ(shown.size(), frames.size());
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_TRUE(shown[i] == Enlarged(frames[i], 2)) << "frame " << i;
}

// The plain LZW of GIF, one dictionary look-up per pixel: the sub-blocks the encoder must write.
std::vector<uint8_t> PlainLzw(const std::vector<Picture>& parts) {
  std::map<std::pair<int, int>, int> table;
  int next = 18, codeSize = 5, bitCount = 0;
  uint32_t bits = 0;
  std::vector<uint8_t> data;
  auto emit = [&](int code) {
    bits |= static_cast<uint32_t>(code) << bitCount;
    for (bitCount += codeSize; bitCount >= 8; bitCount -= 8, bits >>= 8)
      data.push_back(static_cast<uint8_t>(bits));
  };
  emit(16);
  int prefix = -1;
  for (const Picture& part : parts) {
    for (uint8_t pixel : part) {
      if (prefix < 0) {
        prefix = pixel;
        continue;
      }
      if (auto it = table.find({prefix, pixel}); it != table.end()) {
        prefix = it->second;
        continue;
      }
      emit(prefix);
      if (next < 4096) {
        if (next == 1 << codeSize) ++codeSize;
        table[{prefix, pixel}] = next++;
      } else {
        emit(16);
        table.clear();
        next = 18;
        codeSize = 5;
      }
      prefix = pixel;
    }
  }
  if (prefix >= 0) {
    emit(prefix);
    if (next < 4096 && next == 1 << codeSize) ++codeSize;
  }
  emit(17);
  if (bitCount > 0) data.push_back(static_cast<uint8_t>(bits));
  std::vector<uint8_t> blocks;
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t n = std::min<size_t>(255, data.size() - at);
    blocks.push_back(static_cast<uint8_t>(n));
    blocks.insert(blocks.end(), data.begin() + at, data.begin() + at + n);
  }
  return blocks;
}

// The encoder jumps along runs of one colour; its bytes stay those of the plain encoder: runs
// longer than any string in the table, runs split across the pieces handed to Add, runs that fill
// the table so that it starts over, and runs between noise.
TEST(GifLzwTest, RunsEncodeAsThePlainEncoderDoes) {
  std::mt19937 random(11);
  std::vector<std::vector<Picture>> cases;
  cases.push_back({Picture(200000, 3)});
  cases.push_back({Picture(5, 1), Picture(1, 1), Picture(7000, 1), Picture(3, 2), Picture(90, 1)});
  Picture mixed;
  for (int i = 0; i < 3000; ++i) {
    const auto colour = static_cast<uint8_t>(random() % 16);
    mixed.insert(mixed.end(), random() % 3 == 0 ? 1 : random() % 400, colour);
  }
  cases.push_back({mixed});
  std::vector<Picture> pieces;  // the same in rows of uneven length, as Add gets them
  for (size_t at = 0; at < mixed.size(); at += 317)
    pieces.emplace_back(mixed.begin() + at, mixed.begin() + std::min(mixed.size(), at + 317));
  cases.push_back(pieces);
  for (size_t c = 0; c < cases.size(); ++c) {
    GifLzwEncoder encoder;
    for (int round = 0; round < 2; ++round) {  // a second image on the same table starts clean
      encoder.Begin();
      for (const Picture& part : cases[c]) encoder.Add(part.data(), part.size());
      encoder.Finish();
      EXPECT_TRUE(encoder.Blocks() == PlainLzw(cases[c])) << "case " << c << " round " << round;
    }
  }
}

// Enlarged pictures: each pixel `repeat` times along the row, each row `repeat` times over, the
// way the recorder hands them over; the encoder steps a whole enlarged pixel where it can and must
// still write the plain encoder's bytes. Also rows that do not hold what the enlargement says
// (noise), and one encoder taking images of different enlargements in turn.
TEST(GifLzwTest, EnlargedRowsEncodeAsThePlainEncoderDoes) {
  std::mt19937 random(5);
  struct Case {
    int repeat;
    int width, height;
    bool enlarged;  // false: every pixel drawn at random, whatever `repeat` says
  };
  const Case cases[] = {{4, 320, 60, true}, {3, 101, 40, true}, {2, 320, 240, true},
                        {4, 64, 64, false}, {16, 40, 12, true}, {4, 320, 60, true}};
  GifLzwEncoder encoder;
  for (const Case& k : cases) {
    // Source rows of text-like pixels: short runs of a few colours on a background.
    std::vector<Picture> source(static_cast<size_t>(k.height));
    for (Picture& row : source) {
      for (int x = 0; x < k.width;) {
        const int length = 1 + static_cast<int>(random() % (random() % 4 == 0 ? 40 : 3));
        const auto colour = static_cast<uint8_t>(random() % 3 == 0 ? random() % 16 : 15);
        for (int n = 0; n < length && x < k.width; ++n, ++x) row.push_back(colour);
      }
    }
    std::vector<Picture> rows;  // one enlarged row per source row
    for (const Picture& row : source) {
      Picture wide;
      for (uint8_t pixel : row)
        for (int n = 0; n < k.repeat; ++n)
          wide.push_back(k.enlarged ? pixel : static_cast<uint8_t>(random() % 16));
      rows.push_back(wide);
    }
    std::vector<Picture> plain;  // what the plain encoder reads: each row `repeat` times
    for (const Picture& row : rows)
      for (int n = 0; n < k.repeat; ++n) plain.push_back(row);

    encoder.Begin(k.repeat);
    for (const Picture& row : rows) encoder.Add(row.data(), row.size(), k.repeat);
    encoder.Finish();
    EXPECT_TRUE(encoder.Blocks() == PlainLzw(plain))
        << "repeat " << k.repeat << " width " << k.width << " enlarged " << k.enlarged;
  }
}

}  // namespace
