#include "host/lcd.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>

const PaletteColour lcdPalette[16] = {
    {0, 0, 0},     {0, 0, 128},     {128, 0, 0},   {128, 0, 128},   {0, 128, 0}, {0, 128, 128},
    {128, 128, 0}, {128, 128, 128}, {0, 0, 0},     {0, 0, 255},     {255, 0, 0}, {255, 0, 255},
    {0, 255, 0},   {0, 255, 255},   {255, 255, 0}, {255, 255, 255},
};

LcdRecord lcd;

namespace {
bool OnScreen(int32_t x, int32_t y) {
  return x >= 0 && x < kLcdWidth && y >= 0 && y < kLcdHeight;
}
bool ValidColour(int32_t colour) {
  return colour >= 0 && colour <= 15;
}
LcdPixel* Row(int32_t y) {
  return lcd.frame + y * kLcdWidth;
}
// Every drawing operation: the display needs a repaint, and the rows are drawn on.
void Drawn(int32_t top, int32_t bottom) {
  lcd.dirty = true;
  lcd.written = true;
  lcd.drawnTop = std::min(lcd.drawnTop, top);
  lcd.drawnBottom = std::max(lcd.drawnBottom, bottom);
}

// For a byte of glyph row bits (bit 7 the leftmost pixel): eight pixel bytes as they lie in
// memory, 0xFF where the bit is set.
constexpr uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::array<uint64_t, 256> kInkMasks = [] {
  std::array<uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned pixel = 0; pixel < 8; ++pixel) {
      if ((bits & (0x80u >> pixel)) == 0) continue;
      const unsigned byte = std::endian::native == std::endian::little ? pixel : 7 - pixel;
      masks[bits] |= uint64_t{0xFF} << (8 * byte);
    }
  }
  return masks;
}();
// kFirstBytes[n]: 0xFF in the first n of eight pixel bytes as they lie in memory.
constexpr std::array<uint64_t, 9> kFirstBytes = [] {
  std::array<uint64_t, 9> masks{};
  for (unsigned n = 0; n <= 8; ++n) masks[n] = n == 0 ? 0 : kInkMasks[(0xFF00u >> n) & 0xFF];
  return masks;
}();
// Part of a row in one colour, in eight-byte words with the last word overlapping: a fill of a
// length the compiler cannot know became a string instruction, slow to start for a few dozen
// bytes (the boxes of the scales, the soft keys, the editors).
void FillRow(LcdPixel* p, LcdPixel colour, int32_t n) {
  if (n < 8) {
    for (int32_t i = 0; i < n; ++i) p[i] = colour;
    return;
  }
  const uint64_t word = kEveryByte * colour;
  for (int32_t i = 0; i < n - 8; i += 8) std::memcpy(p + i, &word, 8);
  std::memcpy(p + n - 8, &word, 8);
}
}  // namespace

void HostSetPixel(int32_t x, int32_t y, int32_t colour, int32_t page) {
  if (page != 0 || !ValidColour(colour) || !OnScreen(x, y)) return;
  lcd.frame[y * kLcdWidth + x] = static_cast<LcdPixel>(colour);
  Drawn(y, y);
}

int32_t HostGetPixel(int32_t x, int32_t y, int32_t page) {
  if (page != 0 || !OnScreen(x, y)) return 0;
  return lcd.frame[y * kLcdWidth + x];
}

void HostFillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t page) {
  if (page != 0 || !ValidColour(colour) || !OnScreen(x1, y1) || !OnScreen(x2, y2)) return;
  if (x2 < x1 || y2 < y1) return;        // an empty box changes nothing, so nothing needs a repaint
  if (x1 == 0 && x2 == kLcdWidth - 1) {  // whole rows lie one after another
    std::memset(Row(y1), colour, static_cast<size_t>(y2 - y1 + 1) * kLcdWidth);
  } else if (x1 == x2) {  // a vertical line (the scales' ticks): a byte a row
    for (LcdPixel *p = Row(y1) + x1, *last = Row(y2) + x1; p <= last; p += kLcdWidth)
      *p = static_cast<LcdPixel>(colour);
  } else
    for (int32_t y = y1; y <= y2; ++y)
      FillRow(Row(y) + x1, static_cast<LcdPixel>(colour), x2 - x1 + 1);
  Drawn(y1, y2);
}

void HostInvertBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t foreground,
                   int32_t background) {
  // The part of the box on the screen; off it the read gives 0 and the write is ignored.
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + width, kLcdWidth);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + height, kLcdHeight);
  if (left >= right || top >= bottom) return;
  const bool foregroundValid = ValidColour(foreground);
  const bool backgroundValid = ValidColour(background);
  if (!foregroundValid && !backgroundValid) return;
  const auto fg = static_cast<LcdPixel>(foreground), bg = static_cast<LcdPixel>(background);
  for (int64_t row = top; row < bottom; ++row) {
    LcdPixel* p = Row(static_cast<int32_t>(row));
    if (foregroundValid && backgroundValid) {
      for (int64_t c = left; c < right; ++c) p[c] = p[c] == bg ? fg : bg;
      Drawn(static_cast<int32_t>(row), static_cast<int32_t>(row));
    } else {
      // Only the pixels that turn into the valid colour change.
      for (int64_t c = left; c < right; ++c) {
        const bool toForeground = backgroundValid && p[c] == bg;
        if (toForeground ? foregroundValid : backgroundValid) {
          p[c] = toForeground ? fg : bg;
          Drawn(static_cast<int32_t>(row), static_cast<int32_t>(row));
        }
      }
    }
  }
}

void HostDrawGlyph(int32_t x, int32_t y, int32_t width, int32_t height, const uint16_t* rows,
                   int32_t ink, int32_t paper) {
  const bool onScreen = width > 0 && height > 0 && OnScreen(x, y) &&
                        int64_t{x} + width <= kLcdWidth && int64_t{y} + height <= kLcdHeight;
  const int32_t inked = std::min(width, 16);  // a row word has 16 pixels
  if (onScreen && ValidColour(ink) && ValidColour(paper)) {
    // Eight pixels at a time: the byte of row bits picks a mask with 0xFF at each ink pixel. A
    // group that ends inside the row is merged into the eight bytes there, the ones past the
    // cell written back as they were; one at the row's end goes byte by byte.
    const uint64_t on = kEveryByte * static_cast<uint64_t>(ink);
    const uint64_t off = kEveryByte * static_cast<uint64_t>(paper);
    if (inked <= 8 && x + 8 <= kLcdWidth && width == inked) {
      // The common narrow cell: one group of eight per row.
      const uint64_t cell = kFirstBytes[inked];
      LcdPixel* p = Row(y) + x;
      for (int32_t r = 0; r < height; ++r, p += kLcdWidth) {
        const uint64_t mask = kInkMasks[rows[r] >> 8];
        uint64_t there;
        std::memcpy(&there, p, 8);
        there = (((on & mask) | (off & ~mask)) & cell) | (there & ~cell);
        std::memcpy(p, &there, 8);
      }
      Drawn(y, y + height - 1);
      return;
    }
    for (int32_t r = 0; r < height; ++r) {
      LcdPixel* p = Row(y + r) + x;
      for (int32_t j = 0; j < inked; j += 8) {
        const uint64_t mask = kInkMasks[(rows[r] >> (8 - j)) & 0xFF];
        const uint64_t eight = (on & mask) | (off & ~mask);
        const int32_t n = std::min(8, inked - j);
        if (x + j + 8 <= kLcdWidth) {
          const uint64_t cell = kFirstBytes[n];
          uint64_t there;
          std::memcpy(&there, p + j, 8);
          there = (eight & cell) | (there & ~cell);
          std::memcpy(p + j, &there, 8);
        } else {
          std::memcpy(p + j, &eight, static_cast<size_t>(n));
        }
      }
      if (inked < width) std::memset(p + inked, paper, width - inked);
    }
    Drawn(y, y + height - 1);
    return;
  }
  // The rare cases (a cell off the screen or a colour that draws nothing) pixel by pixel.
  HostFillBox(x, y, x + width - 1, y + height - 1, paper, 0);
  for (int32_t r = 0; r < height; ++r) {
    if (rows[r] == 0) continue;
    for (int32_t j = 0; j < inked; ++j)
      if (rows[r] & (0x8000u >> j)) HostSetPixel(x + j, y + r, ink, 0);
  }
}

void HostDrawGlyphs(int32_t x, int32_t y, int32_t height, const GlyphCell* cells, int32_t count,
                    int32_t ink, int32_t paper) {
  int64_t width = 0;
  bool narrow = true;  // every cell's pixels are in its row words
  for (int32_t i = 0; i < count; ++i) {
    width += cells[i].width;
    narrow &= cells[i].width > 0 && cells[i].width <= 16;
  }
  if (count <= 0 || !narrow || height <= 0 || !OnScreen(x, y) || x + width > kLcdWidth ||
      int64_t{y} + height > kLcdHeight || !ValidColour(ink) || !ValidColour(paper)) {
    for (int32_t i = 0; i < count; ++i) {
      HostDrawGlyph(x, y, cells[i].width, height, cells[i].rows, ink, paper);
      x += cells[i].width;
    }
    return;
  }
  // Cell by cell, each row in whole groups of eight pixels (two for a cell wider than eight)
  // written without reading the frame: the pixels a group writes past its cell are written again
  // by the cells after it. The last cells, whose groups would pass the line's end, are drawn as
  // HostDrawGlyph draws them (merged into the pixels there).
  const uint64_t off = kEveryByte * static_cast<uint64_t>(paper);
  const uint64_t flip = kEveryByte * static_cast<uint64_t>(ink ^ paper);
  const auto end = static_cast<int32_t>(x + width);
  int32_t at = x;
  for (int32_t i = 0; i < count; at += cells[i].width, ++i) {
    const uint16_t* rows = cells[i].rows;
    LcdPixel* p = Row(y) + at;
    if (cells[i].width <= 8 && end - at >= 8) {
      for (int32_t r = 0; r < height; ++r, p += kLcdWidth) {
        const uint64_t eight = off ^ (flip & kInkMasks[rows[r] >> 8]);
        std::memcpy(p, &eight, 8);
      }
    } else if (end - at >= 16) {
      for (int32_t r = 0; r < height; ++r, p += kLcdWidth) {
        const uint64_t left = off ^ (flip & kInkMasks[rows[r] >> 8]);
        const uint64_t right = off ^ (flip & kInkMasks[rows[r] & 0xFF]);
        std::memcpy(p, &left, 8);
        std::memcpy(p + 8, &right, 8);
      }
    } else if (at + 16 <= kLcdWidth) {
      // A last cell: its groups merged into the pixels there, as HostDrawGlyph merges them.
      const int32_t w = cells[i].width;
      const uint64_t keep = w <= 8 ? ~kFirstBytes[w] : ~kFirstBytes[w - 8];
      if (w > 8) p += 8;
      for (int32_t r = 0; r < height; ++r, p += kLcdWidth) {
        if (w > 8) {
          const uint64_t left = off ^ (flip & kInkMasks[rows[r] >> 8]);
          std::memcpy(p - 8, &left, 8);
        }
        const uint64_t mask = kInkMasks[w > 8 ? rows[r] & 0xFF : rows[r] >> 8];
        uint64_t there;
        std::memcpy(&there, p, 8);
        there = (there & keep) | ((off ^ (flip & mask)) & ~keep);
        std::memcpy(p, &there, 8);
      }
    } else {
      HostDrawGlyph(at, y, cells[i].width, height, rows, ink, paper);
    }
  }
  Drawn(y, y + height - 1);
}

void HostPutRow(int32_t x, int32_t y, const int16_t* colours, int32_t count) {
  if (y < 0 || y >= kLcdHeight || count <= 0) return;
  const int64_t first = std::max<int64_t>(0, -int64_t{x});
  const int64_t last = std::min<int64_t>(count, int64_t{kLcdWidth} - x);  // exclusive
  LcdPixel* p = Row(y) + x;
  // Without a branch per pixel (the compiler makes it vector code): a pixel keeps its colour
  // where the value is none of 0-15.
  unsigned changed = 0;
  for (int64_t i = first; i < last; ++i) {
    const bool valid = static_cast<uint16_t>(colours[i]) <= 15;
    p[i] = valid ? static_cast<LcdPixel>(colours[i]) : p[i];
    changed |= valid;
  }
  if (changed) Drawn(y, y);
}

void SetDisplayPage(int32_t page) {
  lcd.displayPage = page;
  Drawn(0, kLcdHeight - 1);
}

void FreezeDisplay() {
  lcd.frozenPage = lcd.displayPage;
  if (lcd.frozenPage != 0) return;
  std::copy(std::begin(lcd.frame), std::end(lcd.frame), std::begin(lcd.frozenFrame));
  lcd.written = true;
}

LcdRows TakeDrawnRows() {
  const LcdRows rows{lcd.drawnTop, lcd.drawnBottom};
  lcd.drawnTop = kLcdHeight;
  lcd.drawnBottom = -1;
  return rows;
}

void ResetLcdState() {
  // The frames start zero with the program; a reset clears them only when something was drawn
  // or frozen since (a fresh program touches neither frame's pages before it draws).
  if (lcd.written) {
    std::memset(lcd.frame, 0, sizeof lcd.frame);
    std::memset(lcd.frozenFrame, 0, sizeof lcd.frozenFrame);
  }
  lcd.written = false;
  lcd.displayPage = -1;
  lcd.dirty = false;
  lcd.frozenPage = -1;
  TakeDrawnRows();
}
