#include "host/headless/png_file.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/atomic_file.h"
#include "host/lcd.h"

namespace {

struct PngPicture {
  int width, height;
  int colourType;            // PNG_COLOR_TYPE_PALETTE or PNG_COLOR_TYPE_RGB
  const png_color* palette;  // 16 colours for a palette picture
  const uint8_t* pixels;     // every row, from the top, one after the other
  size_t rowBytes;
};

// libpng reports a failed write by a longjmp back into the function that called setjmp, so that
// function holds no C++ object: everything it writes is prepared by the caller beforehand, and
// the error handler only jumps (the message is ours to give).
[[noreturn]] void JumpOnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

void AppendBytes(png_structp png, png_bytep bytes, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), bytes, bytes + length);
}
void NoFlush(png_structp) {}

// Encodes the picture into *memory: 0 done, 2 libpng failed.
int EncodePicture(const PngPicture& picture, std::vector<uint8_t>* memory) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return 2;
  }
  png_set_write_fn(png, memory, AppendBytes, NoFlush);
  // A palette picture of 16 colours goes out at four bits a pixel (libpng packs the index
  // bytes), each row as its difference from the row above, compressed as runs: a display picture
  // is long runs of one colour and, enlarged, rows repeated. That is several times faster than
  // the general compression, for files of about the same size.
  const bool palette = picture.colourType == PNG_COLOR_TYPE_PALETTE;
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), palette ? 4 : 8, picture.colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (palette) {
    png_set_PLTE(png, info, picture.palette, 16);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_strategy(png, Z_RLE);
  }
  png_write_info(png, info);
  if (palette) png_set_packing(png);
  for (int y = 0; y < picture.height; ++y)
    png_write_row(png, picture.pixels + static_cast<size_t>(y) * picture.rowBytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return 0;
}

// Encodes the whole picture in memory first and writes it beside `path`, renamed over it only
// once complete: a full disk or a failed encoding leaves an earlier file as it was. Returns ""
// or "path: reason" with the system's reason.
std::string WritePicture(const std::string& path, const PngPicture& picture) {
  std::vector<uint8_t> bytes;
  if (EncodePicture(picture, &bytes) != 0) return path + ": the picture cannot be encoded as PNG";
  return WriteFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace

RgbImage DisplayRgb(const std::vector<uint8_t>& indices) {
  RgbImage image;
  image.width = kLcdWidth;
  image.height = kLcdHeight;
  image.rgb.reserve(indices.size() * 3);
  for (uint8_t i : indices) {
    const PaletteColour& c = lcdPalette[i & 15];
    image.rgb.insert(image.rgb.end(), {c.red, c.green, c.blue});
  }
  return image;
}

namespace {
// The display's palette picture, each pixel enlarged to scale x scale: at scale 1 the indices
// themselves, else pixels holds its rows.
PngPicture DisplayPicture(std::span<const uint8_t> indices, int scale, std::vector<uint8_t>& pixels,
                          png_color (&palette)[16]) {
  for (int i = 0; i < 16; ++i)
    palette[i] = {lcdPalette[i].red, lcdPalette[i].green, lcdPalette[i].blue};
  const int width = kLcdWidth * scale, height = kLcdHeight * scale;
  if (scale == 1)
    return {width, height, PNG_COLOR_TYPE_PALETTE, palette, indices.data(), kLcdWidth};
  pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = pixels.data() + static_cast<size_t>(y) * width;
    if (y % scale != 0) {  // the row above again
      std::memcpy(row, row - width, static_cast<size_t>(width));
      continue;
    }
    const uint8_t* source = indices.data() + (y / scale) * kLcdWidth;
    for (int x = 0; x < kLcdWidth; ++x)
      for (int k = 0; k < scale; ++k) *row++ = source[x];
  }
  return {width,   height,        PNG_COLOR_TYPE_PALETTE,
          palette, pixels.data(), static_cast<size_t>(width)};
}
}  // namespace

std::string WritePng(const std::string& path, std::span<const uint8_t> indices, int scale) {
  std::vector<uint8_t> pixels;
  png_color palette[16];
  return WritePicture(path, DisplayPicture(indices, scale, pixels, palette));
}

std::vector<uint8_t> EncodePng(std::span<const uint8_t> indices, int scale) {
  std::vector<uint8_t> pixels, bytes;
  png_color palette[16];
  if (EncodePicture(DisplayPicture(indices, scale, pixels, palette), &bytes) != 0) bytes.clear();
  return bytes;
}

std::string WriteRgbPng(const std::string& path, const RgbImage& image) {
  if (image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
    return path + ": the picture cannot be encoded as PNG";
  const PngPicture picture{image.width, image.height,     PNG_COLOR_TYPE_RGB,
                           nullptr,     image.rgb.data(), static_cast<size_t>(image.width) * 3};
  return WritePicture(path, picture);
}

namespace {
// Reads a PNG as RGB after `accept` has passed the width and height of its header: nothing is
// allocated for the pixels of a picture it refuses (a few bytes may claim gigapixels).
std::string ReadPicture(const std::string& path, RgbImage& image,
                        std::string (*accept)(png_uint_32 width, png_uint_32 height)) {
  errno = 0;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return path + ": " + std::strerror(errno ? errno : EIO);
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_stdio(&reader, f)) {
    std::fclose(f);
    return path + ": not a PNG picture (" + reader.message + ")";
  }
  if (const std::string refused = accept(reader.width, reader.height); !refused.empty()) {
    png_image_free(&reader);
    std::fclose(f);
    return path + ": the picture is " + std::to_string(reader.width) + " x " +
           std::to_string(reader.height) + ", " + refused;
  }
  reader.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(reader.width);
  image.height = static_cast<int>(reader.height);
  image.rgb.assign(PNG_IMAGE_SIZE(reader), 0);
  const bool decoded = png_image_finish_read(&reader, nullptr, image.rgb.data(), 0, nullptr);
  const std::string problem =
      decoded ? "" : path + ": cannot decode the picture (" + reader.message + ")";
  png_image_free(&reader);
  std::fclose(f);
  return problem;
}

// The largest picture read at all: 64 megapixels (a review sheet is far smaller).
constexpr uint64_t kLargestPixels = 64ull << 20;
}  // namespace

std::string ReadRgbPng(const std::string& path, RgbImage& image) {
  return ReadPicture(path, image, [](png_uint_32 width, png_uint_32 height) -> std::string {
    if (static_cast<uint64_t>(width) * height > kLargestPixels) return "more than 64 megapixels";
    return "";
  });
}

std::string ReadDisplayPng(const std::string& path, RgbImage& image) {
  return ReadPicture(path, image, [](png_uint_32 width, png_uint_32 height) -> std::string {
    const png_uint_32 scale = width / kLcdWidth;
    if (width % kLcdWidth != 0 || scale < 1 || scale > kLargestPngScale ||
        height != scale * kLcdHeight)
      return "not the display's 320 x 240 or an enlargement of it";
    return "";
  });
}
