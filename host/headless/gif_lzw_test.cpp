#include "host/headless/gif_lzw.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/headless/frame_image.h"
#include "host/lcd.h"

namespace {

using Picture = std::vector<uint8_t>;

// What a GIF shows after each of its frames, each drawn over the one before; and where each
// frame's box is.
std::vector<Picture> DecodeGif(const std::string& path, int* width,
                               std::vector<GifImageDesc>* boxes = nullptr) {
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
      if (boxes) boxes->push_back(d);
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

// A GIF recorded from pictures added at the given times and closed at `closeMs`, read back.
struct Recording {
  std::vector<Picture> shown;
  std::vector<GifImageDesc> boxes;
  int width = 0;
};
Recording Record(const std::vector<std::pair<Picture, uint64_t>>& added, uint64_t closeMs,
                 int scale) {
  char path[] = "/tmp/korvan-gif-XXXXXX";
  const int fd = mkstemp(path);
  Recording recording;
  EXPECT_GE(fd, 0);
  if (fd < 0) return recording;
  close(fd);
  {
    GifRecorder recorder;
    EXPECT_EQ(recorder.Open(path, scale), "");
    for (const auto& [picture, ms] : added) recorder.AddFrame(picture, ms);
    EXPECT_EQ(recorder.Close(closeMs), "");
  }
  recording.shown = DecodeGif(path, &recording.width, &recording.boxes);
  unlink(path);
  return recording;
}

// Pictures shown one after another, `stepMs` apart.
std::vector<std::pair<Picture, uint64_t>> Timed(const std::vector<Picture>& pictures,
                                                uint64_t stepMs) {
  std::vector<std::pair<Picture, uint64_t>> added;
  for (size_t i = 0; i < pictures.size(); ++i) added.emplace_back(pictures[i], stepMs * i);
  return added;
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
    const Recording recording = Record(Timed(frames, 1000), 1000 * frames.size(), scale);
    ASSERT_EQ(recording.shown.size(), 4u) << "scale " << scale;
    EXPECT_EQ(recording.width, kLcdWidth * scale);
    for (size_t i = 0; i < recording.shown.size(); ++i)
      EXPECT_TRUE(recording.shown[i] == Enlarged(frames[i], scale))
          << "scale " << scale << " frame " << i;
  }
}

// A highlight moved down and back up changes the same box to the same pixels again, which the
// recorder writes from the data it made the first time; the same box with other pixels is
// encoded afresh, and the same pixels in a box elsewhere (the last frame) are placed there.
TEST(GifLzwTest, BoxesChangedBackAndForthShowTheirPictures) {
  std::mt19937 random(3);
  Picture base(kLcdWidth * kLcdHeight);
  for (uint8_t& p : base) p = random() % 16;
  auto boxed = [&](Picture picture, uint8_t colour, int top) {
    for (int y = top; y < top + 14; ++y)
      for (int x = 8; x < 300; ++x) picture[y * kLcdWidth + x] = colour;
    return picture;
  };
  const std::vector<Picture> frames = {base,
                                       boxed(base, 9, 50),
                                       base,
                                       boxed(base, 9, 50),
                                       base,
                                       boxed(base, 4, 50),
                                       boxed(base, 9, 50),
                                       boxed(boxed(base, 9, 50), 9, 120)};
  const Recording recording = Record(Timed(frames, 500), 500 * frames.size(), 2);
  ASSERT_EQ(recording.shown.size(), frames.size());
  for (size_t i = 0; i < recording.shown.size(); ++i)
    EXPECT_TRUE(recording.shown[i] == Enlarged(frames[i], 2)) << "frame " << i;
}

// A picture shown for less than 10 ms is not a frame of its own: the next one is drawn over the
// frame before it, in the smallest box that covers what changed since that frame, across both
// changes (a band drawn by the brief picture and kept, above the next change the first time,
// below it the second) and without a change undone meanwhile (the band at 0).
TEST(GifLzwTest, PicturesShownUnderTenMillisecondsAreFolded) {
  auto banded = [](Picture picture, int top, uint8_t colour) {
    for (int y = top; y < top + 10; ++y)
      for (int x = 40; x < 90; ++x) picture[y * kLcdWidth + x] = colour;
    return picture;
  };
  const Picture base(kLcdWidth * kLcdHeight, 15);
  const Picture first = banded(banded(base, 30, 4), 100, 9);
  const Picture second = banded(banded(first, 220, 4), 150, 2);
  const std::vector<std::pair<Picture, uint64_t>> added = {
      {base, 0},
      {banded(base, 30, 4), 1000},                  // shown 5 ms
      {first, 1005},                                // box: rows 30-109
      {banded(banded(first, 0, 1), 220, 4), 2000},  // shown 5 ms
      {second, 2005}};                              // box: rows 150-229
  const Recording recording = Record(added, 3000, 2);
  ASSERT_EQ(recording.shown.size(), 3u);
  EXPECT_TRUE(recording.shown[0] == Enlarged(base, 2));
  EXPECT_TRUE(recording.shown[1] == Enlarged(first, 2));
  EXPECT_TRUE(recording.shown[2] == Enlarged(second, 2));
  EXPECT_EQ(recording.boxes[1].Top, 2 * 30);
  EXPECT_EQ(recording.boxes[1].Height, 2 * 80);
  EXPECT_EQ(recording.boxes[2].Top, 2 * 150);
  EXPECT_EQ(recording.boxes[2].Height, 2 * 80);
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

// Pictures: `height` rows of `width` pixels.
struct Image {
  size_t width, height;
  Picture pixels;
};

// The enlarged picture as the plain encoder reads it, one pixel after another.
Picture EnlargedStream(const Image& image, int scale) {
  Picture out;
  for (size_t y = 0; y < image.height; ++y)
    for (int copy = 0; copy < scale; ++copy)
      for (size_t x = 0; x < image.width; ++x)
        out.insert(out.end(), scale, image.pixels[y * image.width + x]);
  return out;
}

// The encoder jumps along runs of one colour; its bytes stay those of the plain encoder: runs
// longer than any string in the table, runs across row ends (rows of one pixel, of 317), runs
// that fill the table so that it starts over, and runs between noise.
TEST(GifLzwTest, RunsEncodeAsThePlainEncoderDoes) {
  std::mt19937 random(11);
  std::vector<Image> cases;
  cases.push_back({200000, 1, Picture(200000, 3)});
  Picture pieces;
  for (auto [count, colour] : {std::pair{5, 1}, {1, 1}, {7000, 1}, {3, 2}, {90, 1}})
    pieces.insert(pieces.end(), count, static_cast<uint8_t>(colour));
  cases.push_back({1, pieces.size(), pieces});
  Picture mixed;
  for (int i = 0; i < 3000; ++i) {
    const auto colour = static_cast<uint8_t>(random() % 16);
    mixed.insert(mixed.end(), random() % 3 == 0 ? 1 : random() % 400, colour);
  }
  mixed.resize(mixed.size() / 317 * 317);
  cases.push_back({mixed.size(), 1, mixed});
  cases.push_back({317, mixed.size() / 317, mixed});
  for (size_t c = 0; c < cases.size(); ++c) {
    GifLzwEncoder encoder;
    for (int round = 0; round < 2; ++round) {  // a second image on the same table starts clean
      const Image& image = cases[c];
      encoder.Encode(image.pixels.data(), image.width, image.height, image.width, 1);
      EXPECT_TRUE(encoder.Blocks() == PlainLzw({image.pixels}))
          << "case " << c << " round " << round;
    }
  }
}

// Enlarged pictures: the encoder enlarges them itself, steps a whole enlarged pixel where it can,
// keeps a table column per colour the picture holds, and must still write the plain encoder's
// bytes. Pictures of 1, 2 (the display's usual black and white), 3, 5 and 16 colours, rows alike,
// a box inside a wider picture, and one encoder taking them all in turn.
TEST(GifLzwTest, EnlargedPicturesEncodeAsThePlainEncoderDoes) {
  std::mt19937 random(5);
  struct Case {
    int scale;
    size_t width, height;
    int colours;
    bool rowsAlike;  // every row comes twice or more
  };
  const Case cases[] = {{4, 320, 60, 2, false}, {3, 101, 40, 3, true},  {2, 320, 240, 16, false},
                        {4, 64, 64, 5, true},   {16, 40, 12, 2, false}, {4, 320, 60, 1, false},
                        {1, 320, 60, 16, true}, {4, 320, 60, 2, true}};
  GifLzwEncoder encoder;
  for (const Case& k : cases) {
    uint8_t palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = static_cast<uint8_t>(i);
    std::shuffle(std::begin(palette), std::end(palette), random);
    // Text-like rows: short runs of the colours on a background, the first colour.
    Image image{k.width, k.height, {}};
    while (image.pixels.size() < k.width * k.height) {
      Picture row;
      for (size_t x = 0; x < k.width;) {
        const int length = 1 + static_cast<int>(random() % (random() % 4 == 0 ? 40 : 3));
        const uint8_t colour = palette[random() % 3 == 0 ? random() % k.colours : 0];
        for (int n = 0; n < length && x < k.width; ++n, ++x) row.push_back(colour);
      }
      const size_t copies = k.rowsAlike ? 2 + random() % 3 : 1;
      for (size_t n = 0; n < copies && image.pixels.size() < k.width * k.height; ++n)
        image.pixels.insert(image.pixels.end(), row.begin(), row.end());
    }
    encoder.Encode(image.pixels.data(), k.width, k.height, k.width, k.scale);
    const std::vector<uint8_t> expected = PlainLzw({EnlargedStream(image, k.scale)});
    EXPECT_TRUE(encoder.Blocks() == expected)
        << "scale " << k.scale << " width " << k.width << " colours " << k.colours;
    // The same as a box inside a picture twice as wide: rows `rowStride` apart, the high bits of
    // each byte not read.
    Picture wide(2 * k.width * k.height, 0xF0);
    for (size_t y = 0; y < k.height; ++y)
      for (size_t x = 0; x < k.width; ++x)
        wide[y * 2 * k.width + k.width / 2 + x] |= image.pixels[y * k.width + x];
    encoder.Encode(wide.data() + k.width / 2, k.width, k.height, 2 * k.width, k.scale);
    EXPECT_TRUE(encoder.Blocks() == expected) << "in a box, scale " << k.scale;
  }
  const uint8_t pixel = 3;
  for (int scale : {0, GifLzwEncoder::kMaxScale + 1})
    EXPECT_THROW(encoder.Encode(&pixel, 1, 1, 1, scale), std::invalid_argument);
}

// The runs Encode leaves let the recorder recognise a box it encoded before: the same pixels
// match (whatever their high bits), one pixel changed anywhere does not, nor a box of another
// height. The picture has a group of more than 256 rows alike, runs longer than 16 and 16 colours.
TEST(GifLzwTest, PicturesAreRecognisedByTheirRuns) {
  constexpr size_t kWidth = 300, kHeight = 600;
  std::mt19937 random(9);
  Picture picture(kWidth * kHeight, 15);
  for (size_t y = 400; y < kHeight; ++y)
    for (size_t x = 0; x < kWidth; ++x)
      if (random() % 3 == 0) picture[y * kWidth + x] = static_cast<uint8_t>(random() % 16);
  GifLzwEncoder encoder;
  encoder.Encode(picture.data(), kWidth, kHeight, kWidth, 2);
  const std::vector<uint8_t> runs = encoder.TakeRuns();
  EXPECT_LT(runs.size(), picture.size() / 3);
  EXPECT_TRUE(GifLzwEncoder::SamePicture(picture.data(), kWidth, kHeight, kWidth, runs));
  Picture marked = picture;
  for (uint8_t& p : marked) p |= 0xA0;
  EXPECT_TRUE(GifLzwEncoder::SamePicture(marked.data(), kWidth, kHeight, kWidth, runs));
  for (const size_t at :
       {size_t{0}, 270 * kWidth + 13, 399 * kWidth + 299, 450 * kWidth + 7, picture.size() - 1}) {
    Picture changed = picture;
    changed[at] ^= 1;
    EXPECT_FALSE(GifLzwEncoder::SamePicture(changed.data(), kWidth, kHeight, kWidth, runs))
        << "pixel " << at;
  }
  EXPECT_FALSE(GifLzwEncoder::SamePicture(picture.data(), kWidth, kHeight - 1, kWidth, runs));
  EXPECT_FALSE(GifLzwEncoder::SamePicture(picture.data(), kWidth, kHeight - 100, kWidth, runs));
}

}  // namespace
