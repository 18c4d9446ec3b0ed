/*
 * Tests the packed-image decoder, the image table and the image tool's encoder, drawing on a
 * screen first filled with colour 5 so that a pixel still at 5 was not touched. Hand-made streams
 * check literals, runs, runs across row ends, several mask and marker pairs, four-bit colours,
 * clipping at the screen edge and streams cut short. The encoder is checked on its own, then
 * round-tripped through the decoder for every run code. Each stored image must have its known
 * size, equal the encoder's bytes for its source picture, and draw as that picture, also when
 * DrawImage draws it again from kept rows.
 */
#include "ui/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/reset_all.h"
#include "tests/support/source_tree.h"
#include "tools/image_pack.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/pixel.h"

namespace {

constexpr int32_t kUntouched = 5;

class ImageTest : public ::testing::Test {
 protected:
  // Normal colours are foreground 0 and background 15, as the one-bit cases show: a 0 bit draws 0,
  // and a 1 bit is left to the box fill, 15.
  void SetUp() override {
    ResetAllState();
    SetNormalColours();
    FillRect(0, 0, kLcdWidth, kLcdHeight, kUntouched);
  }
  static void Draw(const std::vector<uint8_t>& data, int32_t x, int32_t y) {
    DrawImageData(data.data(), static_cast<uint32_t>(data.size()), x, y);
  }
  // The pixels of a row as hex digits of their palette index.
  static std::string Row(int32_t x, int32_t y, int32_t width) {
    std::string out;
    for (int32_t k = 0; k < width; ++k) out += "0123456789abcdef"[GetPixel(x + k, y) & 15];
    return out;
  }
  static int CountColour(int32_t colour) {
    int n = 0;
    for (int32_t v : lcd.frame) n += v == colour;
    return n;
  }
};

// A packed image: header for width x height and the given pixel format, then the stream.
std::vector<uint8_t> Packed(int width, int height, int format, uint8_t mask, uint8_t marker,
                            std::vector<uint8_t> stream) {
  // Width is stored low byte first; height has one byte, so heights above 255 cannot be expressed.
  std::vector<uint8_t> out = {static_cast<uint8_t>(width),
                              static_cast<uint8_t>(width >> 8),
                              static_cast<uint8_t>(height),
                              0,
                              static_cast<uint8_t>(format),
                              0,
                              mask,
                              marker};
  for (uint8_t b : stream) out.push_back(b);
  return out;
}

TEST_F(ImageTest, HandMadeStreamsDecode) {
  // With M = 0xC0 and K = 0x40 a byte is a header when its top two bits are 01, and its low six
  // bits plus one give the copies. So 0x40 repeats 0x4F once, 0x43 repeats 0x0F four times to fill
  // 32 pixels, and 0x42 gives three copies of 0x33: one ends row 0, two fill row 1.
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    std::vector<std::string> rows;  // hex palette indices from (10, 20)
  };
  // M = 0 makes b & M always 0, never K = 1, so every byte is a literal; M = 0x80 with K = 0 makes
  // every byte below 0x80 a header, so 0x01 gives two copies of 0x7F; a width of 3 takes two bytes
  // a row, and the last nibble falls at column 3 and stays 5.
  const Case cases[] = {
      {"run of n = 0 stores one byte that looks like a header",
       Packed(16, 1, 1, 0xC0, 0x40, {0x40, 0x4F, 0xF0}),
       {"0f00ffffffff0000"}},
      {"run of n = 3 gives four copies",
       Packed(32, 1, 1, 0xC0, 0x40, {0x43, 0x0F}),
       {"0000ffff0000ffff0000ffff0000ffff"}},
      {"a run that starts in the last byte of a row goes on in the next",
       Packed(16, 2, 1, 0xC0, 0x40, {0xFF, 0x42, 0x33}),
       {"ffffffff00ff00ff", "00ff00ff00ff00ff"}},
      {"M = 0, K = 1 is stored uncoded",
       Packed(16, 1, 1, 0x00, 0x01, {0x40, 0x00}),
       {"0f00000000000000"}},
      {"the 0x80/0x00 pair: every byte below 0x80 is a header",
       Packed(16, 1, 1, 0x80, 0x00, {0x01, 0x7F}),
       {"0fffffff0fffffff"}},
      {"four bits: the image colour map, background left as the box",
       Packed(4, 2, 4, 0xC0, 0x40, {0x0E, 0x82, 0xB9, 0x40, 0x4C}),
       {"0e74", "fa19"}},
      {"pixels past an odd width are not drawn",
       Packed(3, 1, 4, 0xC0, 0x40, {0x0E, 0x20}),
       {"0e45"}},
  };
  for (const Case& c : cases) {
    // Calling SetUp again refills the screen, so each case starts from colour 5 everywhere.
    SetUp();
    Draw(c.data, 10, 20);
    const int width = static_cast<int>(c.rows[0].size());
    for (size_t row = 0; row < c.rows.size(); ++row) {
      EXPECT_EQ(Row(10, 20 + static_cast<int32_t>(row), width), c.rows[row])
          << c.what << ", row " << row;
    }
    // The row under the image stays 5, because both the box fill and the decoder stop at the
    // header's height.
    EXPECT_EQ(Row(10, 20 + static_cast<int32_t>(c.rows.size()), width), std::string(width, '5'))
        << c.what << ": nothing below the image";
  }
}

TEST_F(ImageTest, NothingIsDrawnBeyondTheWidth) {
  // As image 204: 172 pixels, 22 bytes a row, all ink.
  // Four runs of 128 zero bytes cover the 22 * 22 bytes, going on across the row ends.
  Draw(Packed(172, 22, 1, 0x80, 0x80, {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}), 0, 0);
  // With M = K = 0x80 a byte with its top bit set is a header, so each 0xFF gives 0x7F + 1 = 128
  // zero bytes, 512 in all for the 484 needed. Since 172 = 21 * 8 + 4, the last byte's final four
  // bits fall at columns 172-175 and are skipped.
  for (int32_t y = 0; y < 22; ++y) {
    EXPECT_EQ(Row(0, y, 172), std::string(172, '0')) << "row " << y;
    EXPECT_EQ(Row(172, y, 4), "5555") << "row " << y;
  }
  // Exactly 172 * 22 pixels in colour 0 shows that none landed past the width or wrapped.
  EXPECT_EQ(CountColour(0), 172 * 22);
}

TEST_F(ImageTest, BoxOffTheScreenIsSkippedButPixelsAreDrawnWhereTheyFall) {
  // Five pixels from x = 316: black, yellow, white (the background: undrawn), red, green.
  Draw(Packed(5, 1, 4, 0xC0, 0x40, {0x0E, 0xB9, 0xA0}), 316, 100);
  // The box crosses the right edge, so it is not filled: the undrawn background pixel stays 5, and
  // of the five pixels only three change the screen.
  EXPECT_EQ(Row(316, 100, 4), "0e5a");
  EXPECT_EQ(Row(0, 101, 4), "5555") << "the fifth pixel does not wrap to the next row";
  EXPECT_EQ(CountColour(kUntouched), kLcdWidth * kLcdHeight - 3);

  SetUp();
  // The second row lies below the screen, so the box is skipped again and the 1 bits of row 239
  // stay 5 instead of becoming background.
  Draw(Packed(8, 2, 1, 0xC0, 0x40, {0x0F, 0x0F}), 100, 239);
  EXPECT_EQ(Row(100, 239, 8), "00005555");
}

TEST_F(ImageTest, OneBitImagesTakeTheCurrentColours) {
  const std::vector<uint8_t> image = Packed(8, 1, 1, 0xC0, 0x40, {0x0F});
  Draw(image, 0, 0);
  EXPECT_EQ(Row(0, 0, 8), "0000ffff") << "normal colours: black on white";
  SetInverseColours();
  Draw(image, 0, 0);
  EXPECT_EQ(Row(0, 0, 8), "ffff0000") << "inverse colours: white on black";
}

TEST_F(ImageTest, ShortStreamsStopWithoutReadingFurther) {
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    const char* rows;  // both rows of a 16 x 2 image at (0, 0)
  };
  // In the first case the stream ends after row 0, so row 1 is put empty and shows only the box
  // fill; in the second the header 0x45 has no byte to repeat, so decoding stops after the first
  // eight pixels.
  const Case cases[] = {
      {"one row of bytes", Packed(16, 2, 1, 0xC0, 0x40, {0x00, 0x0F}),
       "000000000000ffff"
       "ffffffffffffffff"},
      {"a header without its byte", Packed(16, 2, 1, 0xC0, 0x40, {0x00, 0x45}),
       "00000000ffffffff"
       "ffffffffffffffff"},
      {"header only", Packed(16, 2, 1, 0xC0, 0x40, {}),
       "ffffffffffffffff"
       "ffffffffffffffff"},
  };
  for (const Case& c : cases) {
    SetUp();
    // Copied into a buffer of exactly its size, so a read past the end shows under a sanitizer.
    std::vector<uint8_t> exact(c.data);
    Draw(exact, 0, 0);
    EXPECT_EQ(Row(0, 0, 16) + Row(0, 1, 16), c.rows) << c.what;
  }
  SetUp();
  // Seven bytes are fewer than kPackedImageHeaderSize, so DrawImageData returns before even
  // filling the box.
  const uint8_t shortHeader[] = {16, 0, 2, 0, 1, 0, 0xC0};
  DrawImageData(shortHeader, sizeof shortHeader, 0, 0);
  EXPECT_EQ(CountColour(kUntouched), kLcdWidth * kLcdHeight) << "a short header draws nothing";
}

TEST_F(ImageTest, TableIsSearchedInStoredOrderUpToIdZero) {
  const uint8_t a[] = {0}, b[] = {0}, c[] = {0}, d[] = {0};
  // Id 0 ends the search, so the record with id 9 after it is never reached, and of the two
  // records with id 5 the first one wins.
  const ImageRecord table[] = {{5, a, 1}, {7, b, 1}, {5, c, 1}, {0, nullptr, 0}, {9, d, 1}};
  EXPECT_EQ(FindImage(table, 5)->data, a);
  EXPECT_EQ(FindImage(table, 7)->data, b);
  EXPECT_EQ(FindImage(table, 9), nullptr) << "records after id 0 are not part of the table";
  EXPECT_EQ(FindImage(table, 0), nullptr);
  EXPECT_EQ(FindImage(table, 6), nullptr);
}

TEST_F(ImageTest, MissingIdsDrawNothing) {
  lcd.dirty = false;
  for (int32_t id : {0, 3, 999, -1}) DrawImage(id, 0, 0);
  EXPECT_EQ(CountColour(kUntouched), kLcdWidth * kLcdHeight);
  EXPECT_FALSE(lcd.dirty);
}

// The table's images are decoded once per colour pair and drawn from the rows kept: each draws
// as its data does, in every colour pair (more pairs than kept), the first time and again.
// The first drawing decodes the stream straight to the screen, the second keeps the rows, later
// ones put the kept rows: all three draw what the data says.
TEST_F(ImageTest, TableImagesDrawAsTheirDataEveryTime) {
  // Ten colour pairs against eight kept decodings, so entries are reused and decoded again. A
  // foreground of -1 lies outside 0-15, and with it one-bit ink is left undrawn.
  const int32_t pairs[][2] = {{0, 15}, {10, 15}, {15, 0}, {4, 8}, {-1, 15},
                              {9, 2},  {1, 3},   {2, 4},  {3, 5}, {0, 15}};
  for (const ImageRecord* r = ImageTable; r->id != 0; ++r) {
    for (const auto& pair : pairs) {
      drawState.foreground = pair[0];
      drawState.background = pair[1];
      FillRect(0, 0, kLcdWidth, kLcdHeight, kUntouched);
      const ImageRecord* drawn = FindImage(ImageTable, r->id);  // the first with the id
      // The reference is DrawImageData on the first record with the id, which is the one DrawImage
      // also finds; then three DrawImage calls cover the first drawing, the one that keeps the
      // rows, and one drawn from the kept rows.
      DrawImageData(drawn->data, drawn->size, 3, 5);
      const std::vector<LcdPixel> expected(std::begin(lcd.frame), std::end(lcd.frame));
      for (int time = 1; time <= 3; ++time) {
        FillRect(0, 0, kLcdWidth, kLcdHeight, kUntouched);
        DrawImage(r->id, 3, 5);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), std::begin(lcd.frame)))
            << "image " << r->id << " colours " << pair[0] << "/" << pair[1] << " time " << time;
      }
    }
  }
}

TEST_F(ImageTest, DrawAtColumnPlacesEightPixelsAColumn) {
  DrawImage(10, 24, 50);
  const std::vector<int32_t> atX(std::begin(lcd.frame), std::end(lcd.frame));
  SetUp();
  DrawImageAtColumn(10, 3, 50);
  EXPECT_TRUE(std::equal(atX.begin(), atX.end(), std::begin(lcd.frame)));
  // Image 10 is 40 by 30, so (44, 70) lies inside it when placed at column 3, x = 24; requiring it
  // drawn rules out comparing two equally empty screens.
  EXPECT_NE(GetPixel(24 + 20, 50 + 20), kUntouched);
}

TEST(ImageEncoderTest, CodesRunsOfThreeOrMoreAndEscapesHeaderLookingBytes) {
  // Encoded with M = 0xC0 and K = 0x40: five 7s become 0x44 7; two 9s stay literal; four 0x41
  // become 0x43 0x41; 0x42 looks like a header, so it is escaped as a run of one, 0x40 0x42; 3
  // stays literal.
  const std::vector<uint8_t> rows = {7, 7, 7, 7, 7, 9, 9, 0x41, 0x41, 0x41, 0x41, 0x42, 3};
  EXPECT_EQ(EncodeStream(rows, {0xC0, 0x40}),
            (std::vector<uint8_t>{0x44, 7, 9, 9, 0x43, 0x41, 0x40, 0x42, 3}));
  EXPECT_EQ(EncodeStream(rows, {0x00, 0x01}), rows) << "uncoded";
  // A run longer than one header can hold is split.
  const std::vector<uint8_t> long_(70, 0xFF);
  // A header holds at most 0x3F + 1 = 64 copies, so 70 bytes split into 0x7F for 64 and 0x45 for
  // 6.
  EXPECT_EQ(EncodeStream(long_, {0xC0, 0x40}), (std::vector<uint8_t>{0x7F, 0xFF, 0x45, 0xFF}));
}

// A source picture with every kind of stretch: long runs, header-looking bytes, runs across rows,
// odd widths, and for four bits every colour the image map can give.
SourceImage TestPicture(int width, int height, bool fourBit) {
  static const uint8_t colours[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15};
  // Pixels start white (15). Every row with y % 3 == 1 stays white, and only the left third of the
  // other rows is randomised, so long white runs cross row ends; the fixed seed gives the same
  // picture on every run.
  SourceImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 15)};
  uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      if (y % 3 == 1) continue;  // a white row: a run across row ends
      if (x < width / 3) {
        const uint32_t pick = seed >> 16;
        image.pixels[static_cast<size_t>(y) * width + x] =
            fourBit ? colours[pick % 15] : (pick & 1 ? 0 : 15);
      }
    }
  }
  return image;
}

TEST_F(ImageTest, EveryRunCodeRoundTrips) {
  for (bool fourBit : {false, true}) {
    // The odd widths, 157 and 203, leave part of the last byte of each row unused.
    const SourceImage source = TestPicture(fourBit ? 157 : 203, 11, fourBit);
    const int bits = fourBit ? 4 : 1;
    std::vector<uint8_t> rows;
    std::string error;
    ASSERT_TRUE(PackRows(source, bits, rows, error)) << error;
    std::vector<uint8_t> best;
    ASSERT_TRUE(PackImage(source, bits, best, error)) << error;
    // Each run code pair in kRunCodes is tried by hand: the packed image with its header must be
    // no shorter than PackImage's choice and must draw back to the source pixels exactly.
    for (int k = 0; k < kRunCodeCount; ++k) {
      SetUp();
      std::vector<uint8_t> packed = PackedHeader(source.width, source.height, bits, kRunCodes[k]);
      const std::vector<uint8_t> stream = EncodeStream(rows, kRunCodes[k]);
      packed.insert(packed.end(), stream.begin(), stream.end());
      EXPECT_LE(best.size(), packed.size()) << "the chosen pair is the shortest";
      Draw(packed, 3, 4);
      int wrong = 0;
      for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
          wrong +=
              GetPixel(3 + x, 4 + y) != source.pixels[static_cast<size_t>(y) * source.width + x];
        }
      }
      EXPECT_EQ(wrong, 0) << bits << " bits, pair " << k;
    }
  }
}

// Width, height and bits per pixel of every image id the program knows.
struct ImageSize {
  int width, height, bits;
};
const std::map<int32_t, ImageSize>& KnownSizes() {
  static const std::map<int32_t, ImageSize> sizes = {
      {1, {320, 240, 1}},   {2, {320, 66, 1}},    {10, {40, 30, 4}},    {201, {232, 85, 4}},
      {202, {160, 21, 1}},  {203, {232, 85, 4}},  {204, {172, 22, 1}},  {213, {16, 35, 1}},
      {214, {16, 35, 1}},   {215, {236, 89, 4}},  {216, {242, 96, 4}},  {221, {34, 41, 4}},
      {222, {34, 41, 4}},   {223, {34, 41, 4}},   {224, {34, 41, 4}},   {225, {248, 84, 4}},
      {227, {232, 93, 4}},  {238, {16, 17, 1}},   {252, {50, 44, 4}},   {254, {50, 85, 4}},
      {255, {192, 78, 4}},  {256, {192, 78, 4}},  {257, {192, 79, 4}},  {258, {192, 79, 4}},
      {259, {288, 90, 1}},  {260, {168, 74, 4}},  {261, {168, 74, 4}},  {262, {16, 8, 1}},
      {263, {304, 95, 4}},  {264, {304, 95, 4}},  {265, {288, 90, 4}},  {266, {58, 87, 4}},
      {268, {50, 80, 4}},   {269, {48, 44, 4}},   {270, {232, 85, 4}},  {271, {232, 85, 4}},
      {272, {224, 89, 4}},  {274, {44, 64, 4}},   {275, {242, 96, 4}},  {277, {176, 72, 4}},
      {278, {288, 90, 4}},  {279, {288, 90, 1}},  {280, {128, 90, 1}},  {281, {104, 29, 4}},
      {282, {104, 29, 4}},  {283, {104, 29, 1}},  {284, {104, 29, 1}},  {285, {104, 29, 1}},
      {287, {16, 18, 4}},   {289, {176, 22, 1}},  {290, {176, 22, 1}},  {1201, {232, 85, 4}},
      {1216, {242, 96, 4}}, {1252, {50, 44, 4}},  {1261, {168, 74, 4}}, {1269, {48, 44, 4}},
      {1270, {232, 85, 4}}, {1275, {242, 96, 4}},
  };
  return sizes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(ImageTest, EveryStoredImageHasItsSizeAndShowsItsSource) {
  // The size table has 58 ids; the manifest and the stored table are then walked in step, index by
  // index.
  EXPECT_EQ(KnownSizes().size(), 58u);
  const std::string manifestPath = SourcePath("ui/data/images/images.txt");
  const std::string folder = manifestPath.substr(0, manifestPath.find_last_of('/') + 1);
  std::vector<ManifestEntry> entries;
  std::string error;
  ASSERT_TRUE(ParseManifest(ReadFile(manifestPath), entries, error)) << error;

  size_t stored = 0;
  while (ImageTable[stored].id != 0) ++stored;
  EXPECT_EQ(stored, entries.size());
  for (size_t k = 0; k < entries.size() && k < stored; ++k) {
    const ManifestEntry& entry = entries[k];
    const ImageRecord& record = ImageTable[k];
    SCOPED_TRACE("image " + std::to_string(entry.id));
    EXPECT_EQ(record.id, entry.id) << "the table keeps the manifest's order";

    const auto known = KnownSizes().find(entry.id);
    ASSERT_NE(known, KnownSizes().end());
    ASSERT_GE(record.size, kPackedImageHeaderSize);
    EXPECT_EQ(record.data[0] | record.data[1] << 8, known->second.width);
    EXPECT_EQ(record.data[2], known->second.height);
    // Format byte 1 means one bit per pixel and any other value means four, as in the decoder.
    EXPECT_EQ(record.data[4] == 1 ? 1 : 4, known->second.bits);

    SourceImage source;
    ASSERT_TRUE(ParseXpm(ReadFile(folder + entry.file), source, error)) << error;
    std::vector<uint8_t> packed;
    ASSERT_TRUE(PackImage(source, entry.bitsPerPixel, packed, error)) << error;
    // Re-encoding the source picture must give the stored bytes exactly, in both length and
    // content.
    EXPECT_TRUE(std::equal(packed.begin(), packed.end(), record.data, record.data + record.size) &&
                packed.size() == record.size)
        << "the stored bytes are the encoder's";

    SetUp();
    DrawImage(record.id, 0, 0);
    int wrong = 0, outside = 0;
    for (int y = 0; y < kLcdHeight; ++y) {
      for (int x = 0; x < kLcdWidth; ++x) {
        // Inside the source's box every pixel must equal the source; everywhere else the screen
        // must stay 5.
        if (x < source.width && y < source.height) {
          wrong += GetPixel(x, y) != source.pixels[static_cast<size_t>(y) * source.width + x];
        } else {
          outside += GetPixel(x, y) != kUntouched;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(outside, 0);
  }
}

}  // namespace
