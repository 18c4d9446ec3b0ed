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

struct LcdRecord {
  int32_t frame[kLcdWidth * kLcdHeight];  // LcdFrame, entry y * 320 + x
  int32_t displayPage;                    // -1 dark, 0 shows the frame
  bool dirty;                             // set by every drawing operation
  // What the windows keep showing while the instrument switches off (they are not repainted).
  int32_t frozenFrame[kLcdWidth * kLcdHeight];
  int32_t frozenPage;
};
extern LcdRecord lcd;

// Host drawing operations; only page 0 exists.
void HostSetPixel(int32_t x, int32_t y, int32_t colour, int32_t page);
int32_t HostGetPixel(int32_t x, int32_t y, int32_t page);
void HostFillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t page);
void SetDisplayPage(int32_t page);

// The power key freezes the display windows: until the instrument is off they go on showing
// the picture of this moment, whatever the unwinding firmware draws.
void FreezeDisplay();

// What the display windows show now: the frame (the frozen one while switching off), or black
// while the display is dark.
bool DisplayShowsFrame();
const int32_t* DisplayedFrame();

void ResetLcdState();
