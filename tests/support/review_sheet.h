// Review sheets: display pictures tiled on a grey ground, and the one comparison of a sheet with
// its golden picture in tests/golden/ (KORVAN_UPDATE_GOLDEN=1 rewrites the golden instead).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/headless/png_file.h"
#include "host/lcd.h"
#include "tests/support/source_tree.h"

// Tiles of one display each, kColumns to a row, kGutter pixels of grey around each.
class ReviewSheet {
 public:
  static constexpr int kColumns = 4, kGutter = 4;

  explicit ReviewSheet(size_t tiles) {
    const int rows = (static_cast<int>(tiles) + kColumns - 1) / kColumns;
    image.width = kColumns * (kLcdWidth + kGutter) + kGutter;
    image.height = rows * (kLcdHeight + kGutter) + kGutter;
    image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 96);
  }

  // Tile k: a display frame of kLcdWidth x kLcdHeight palette indices, in its colours.
  template <typename Index>
  void Paste(size_t k, const Index* frame) {
    const int x0 = kGutter + static_cast<int>(k) % kColumns * (kLcdWidth + kGutter);
    const int y0 = kGutter + static_cast<int>(k) / kColumns * (kLcdHeight + kGutter);
    for (int y = 0; y < kLcdHeight; ++y) {
      for (int x = 0; x < kLcdWidth; ++x) {
        const PaletteColour& c = lcdPalette[frame[y * kLcdWidth + x] & 15];
        uint8_t* p = &image.rgb[(static_cast<size_t>(y0 + y) * image.width + x0 + x) * 3];
        p[0] = c.red, p[1] = c.green, p[2] = c.blue;
      }
    }
  }

  RgbImage image;
};

// The sheet against tests/golden/NAME; `builtFrom` names what the sheet shows, for the message.
inline void ExpectGoldenSheet(const std::string& name, const RgbImage& sheet,
                              const std::string& builtFrom) {
  const std::string path = SourcePath("tests/golden/" + name);
  if (std::getenv("KORVAN_UPDATE_GOLDEN") != nullptr) {
    EXPECT_EQ(WriteRgbPng(path, sheet), "");
    return;
  }
  RgbImage golden;
  ASSERT_EQ(ReadRgbPng(path, golden), "");
  ASSERT_EQ(golden.width, sheet.width) << path;
  ASSERT_EQ(golden.height, sheet.height) << path;
  EXPECT_TRUE(golden.rgb == sheet.rgb) << path << " differs from the " << builtFrom << " as built";
}
