#include "host/headless/png_file.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

// Encodes the picture into the open file f, or into *memory when f is null: 0 done, 2 libpng
// failed while encoding or writing.
int EncodePicture(const PngPicture& picture, FILE* f, std::vector<uint8_t>* memory) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return 2;
  }
  if (f)
    png_init_io(png, f);
  else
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

// 0 written; 1 cannot open or close the file; 2 libpng failed while encoding or writing.
int WritePicture(const char* path, const PngPicture& picture) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return 1;
  if (EncodePicture(picture, f, nullptr) != 0) {
    std::fclose(f);
    return 2;
  }
  return std::fclose(f) == 0 ? 0 : 1;
}

// The file and the system's reason when it cannot be written ("x.png: No such file or directory");
// errno is still that of the failed fopen or fclose.
std::string Written(int result, const std::string& path) {
  if (result == 0) return "";
  if (result == 1) return path + ": " + std::strerror(errno);
  return "cannot encode " + path;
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
// The display's palette picture, each pixel enlarged to scale x scale; pixels holds its rows.
PngPicture DisplayPicture(const std::vector<uint8_t>& indices, int scale,
                          std::vector<uint8_t>& pixels, png_color (&palette)[16]) {
  const int width = kLcdWidth * scale, height = kLcdHeight * scale;
  pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = pixels.data() + static_cast<size_t>(y) * width;
    if (y % scale != 0) {  // the row above again
      std::memcpy(row, row - width, static_cast<size_t>(width));
      continue;
    }
    const uint8_t* source = indices.data() + (y / scale) * kLcdWidth;
    for (int x = 0; x < kLcdWidth; ++x) std::memset(row + x * scale, source[x], scale);
  }
  for (int i = 0; i < 16; ++i)
    palette[i] = {lcdPalette[i].red, lcdPalette[i].green, lcdPalette[i].blue};
  return {width,   height,        PNG_COLOR_TYPE_PALETTE,
          palette, pixels.data(), static_cast<size_t>(width)};
}
}  // namespace

std::string WritePng(const std::string& path, const std::vector<uint8_t>& indices, int scale) {
  std::vector<uint8_t> pixels;
  png_color palette[16];
  return Written(WritePicture(path.c_str(), DisplayPicture(indices, scale, pixels, palette)), path);
}

std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& indices, int scale) {
  std::vector<uint8_t> pixels, bytes;
  png_color palette[16];
  if (EncodePicture(DisplayPicture(indices, scale, pixels, palette), nullptr, &bytes) != 0)
    bytes.clear();
  return bytes;
}

std::string WriteRgbPng(const std::string& path, const RgbImage& image) {
  if (image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
    return "cannot encode " + path;
  const PngPicture picture{image.width, image.height,     PNG_COLOR_TYPE_RGB,
                           nullptr,     image.rgb.data(), static_cast<size_t>(image.width) * 3};
  return Written(WritePicture(path.c_str(), picture), path);
}

std::string ReadRgbPng(const std::string& path, RgbImage& image) {
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&reader, path.c_str())) return "cannot read " + path;
  reader.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(reader.width);
  image.height = static_cast<int>(reader.height);
  image.rgb.assign(PNG_IMAGE_SIZE(reader), 0);
  if (!png_image_finish_read(&reader, nullptr, image.rgb.data(), 0, nullptr)) {
    png_image_free(&reader);
    return "cannot decode " + path;
  }
  return "";
}
