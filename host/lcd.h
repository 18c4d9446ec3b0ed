// The display framebuffer: 320 x 240 palette indices, the palette, the display page and the
// host drawing operations with their ignore rules.
#pragma once
#include <cstdint>

constexpr int kLcdWidth = 320;
constexpr int kLcdHeight = 240;

struct PaletteColour {
  uint8_t red, green, blue;
};
extern const PaletteColour lcdPalette[16];

// One byte per pixel: only palette indices 0-15 are ever stored, and a byte frame clears with a
// memset and converts to pictures with a copy.
using LcdPixel = uint8_t;

struct LcdRecord {
  LcdPixel frame[kLcdWidth * kLcdHeight];  // LcdFrame, entry y * 320 + x
  int32_t displayPage;                     // -1 dark, 0 shows the frame
  bool dirty;                              // set by every drawing operation
  // What the windows keep showing while the instrument switches off (they are not repainted).
  LcdPixel frozenFrame[kLcdWidth * kLcdHeight];
  int32_t frozenPage;
  // The rows drawn on since TakeDrawnRows (drawnTop > drawnBottom: none).
  int32_t drawnTop, drawnBottom;
  // Whether a drawing operation or a freeze may have written either frame since the last reset
  // (both are zero when the program starts and after a reset).
  bool written;
};
extern LcdRecord lcd;

// Host drawing operations; only page 0 exists.
void HostSetPixel(int32_t x, int32_t y, int32_t colour, int32_t page);
int32_t HostGetPixel(int32_t x, int32_t y, int32_t page);
void HostFillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t page);
void SetDisplayPage(int32_t page);

// The power key freezes the display windows: until the instrument is off they go on showing
// the picture of this moment, whatever the unwinding firmware draws. A dark display stays dark
// and its frame is not copied (the frozen frame is shown only when page 0 was).
void FreezeDisplay();
// Row-wise page-0 operations, each clipping once per call rather than once per pixel; they
// change exactly the pixels (and the dirty flag) the pixel-by-pixel forms would.
//
// Every pixel of the box that is on the screen: the foreground colour where it holds the
// background colour, else the background colour. A colour outside 0-15 is not written.
void HostInvertBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t foreground,
                   int32_t background);
// A glyph cell: the box filled with paper (only when it lies wholly on the screen), then the ink
// pixels, one 16-bit word per row with bit 15 the leftmost pixel and only the first `width` bits
// drawn.
void HostDrawGlyph(int32_t x, int32_t y, int32_t width, int32_t height, const uint16_t* rows,
                   int32_t ink, int32_t paper);
// A line of glyph cells side by side from x: exactly what HostDrawGlyph draws for each cell in
// turn, x moving on by each cell's width, but a row of the whole line at a time.
struct GlyphCell {
  const uint16_t* rows;
  int32_t width;
};
void HostDrawGlyphs(int32_t x, int32_t y, int32_t height, const GlyphCell* cells, int32_t count,
                    int32_t ink, int32_t paper);
// Pixels along row y from x on: colours[i] goes to x + i where that is on the screen and the colour
// is 0-15; any other value leaves the pixel as it is.
void HostPutRow(int32_t x, int32_t y, const int16_t* colours, int32_t count);
// The first pixel of row y (0-239) of the frame.
inline const LcdPixel* LcdRow(int32_t y) {
  return lcd.frame + y * kLcdWidth;
}

// The rows drawn on since the last call, from top to bottom (top > bottom: none), and starts over.
// A loop that shows the same reading again and again leaves it out while nothing was drawn over
// the rows of its last showing: the same pixels would go there.
struct LcdRows {
  int32_t top, bottom;
  bool Meet(const LcdRows& other) const {
    return top <= other.bottom && other.top <= bottom && top <= bottom && other.top <= other.bottom;
  }
};
LcdRows TakeDrawnRows();

void ResetLcdState();
