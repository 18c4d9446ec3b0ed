#include "ui/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/lcd.h"
#include "host/screen_text.h"
#include "ui/colour_maps.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/glyph_text.h"
#include "ui/language.h"
#include "ui/pixel.h"

namespace {

// A colour value outside 0-15 gives -1, which the pixel operations ignore.
int32_t TextColour(int32_t value) {
  return value >= 0 && value < 16 ? TextColourMap[value] : -1;
}

// The width of a character of that width at the cursor, or 0 when it is cut at the right edge
// (the cursor then moves to 320) or would reach below the screen.
int32_t GlyphFits(int32_t width) {
  if (uint64_t{textState.cursorX} + width > kLcdWidth) {
    textState.cursorX = kLcdWidth;
    return 0;
  }
  if (uint64_t{textState.cursorY} + textState.height > kLcdHeight) return 0;
  return width;
}

// Draws one character at the cursor and returns its width, or 0 when it was cut at the right
// edge or would reach below the screen.
int32_t DrawGlyph(uint8_t code) {
  const int32_t width = GlyphFits(CharWidth(code));
  if (width == 0) return 0;
  HostDrawGlyph(static_cast<int32_t>(textState.cursorX), static_cast<int32_t>(textState.cursorY),
                width, textState.height, GlyphRows(code), TextColour(drawState.foreground),
                TextColour(drawState.background));
  textState.cursorX += static_cast<uint32_t>(width);
  return width;
}

// Adds what the character reads as. Printable ASCII reads as itself in every font and language.
void AppendGlyphText(std::string& utf8, int32_t font, int32_t column, uint8_t code) {
  if (code >= 32 && code < 127)
    utf8 += static_cast<char>(code);
  else
    utf8 += GlyphText(font, column, code);
}

// Draws the characters of text from the cursor as one line of glyph cells, up to the first one
// cut at the right edge or reaching below the screen (every later one is dropped too), and adds
// what they read as to utf8. Returns the width drawn.
int32_t DrawGlyphLine(const char* text, std::string& utf8) {
  const uint32_t x = textState.cursorX, y = textState.cursorY;
  const int32_t font = textState.font, slot = LanguageColumn();
  GlyphCell cells[kLcdWidth];  // every cell drawn is at least one pixel wide
  int32_t count = 0, drawn = 0;
  for (const char* p = text; *p; ++p) {
    const auto code = static_cast<uint8_t>(*p);
    const int32_t width = GlyphFits(CharWidthIn(slot, code));
    if (width == 0) break;
    cells[count++] = {.rows = GlyphRowsIn(slot, code), .width = width};
    textState.cursorX += static_cast<uint32_t>(width);
    drawn += width;
    AppendGlyphText(utf8, font, slot, code);
  }
  HostDrawGlyphs(static_cast<int32_t>(x), static_cast<int32_t>(y), textState.height, cells, count,
                 TextColour(drawState.foreground), TextColour(drawState.background));
  return drawn;
}

// Tells the list of visible texts about a run just drawn. Text drawn in an invalid colour, or in
// the colour of its own background, cannot be read and is not reported.
void ReportRun(uint32_t x, uint32_t y, int32_t width, const std::string& utf8) {
  const int32_t ink = TextColour(drawState.foreground);
  const int32_t paper = TextColour(drawState.background);
  if (width <= 0 || ink < 0 || paper < 0 || ink == paper) return;
  ScreenTextRecord(static_cast<int>(x), static_cast<int>(y), width, textState.height, utf8, ink,
                   paper);
}

}  // namespace

void SetCursor(int32_t x, int32_t y) {
  textState.cursorX = static_cast<uint32_t>(x);
  textState.cursorY = static_cast<uint32_t>(y);
}

void DrawChar(uint8_t code) {
  const uint32_t x = textState.cursorX, y = textState.cursorY;
  const int32_t width = DrawGlyph(code);
  if (width > 0) ReportRun(x, y, width, GlyphText(textState.font, LanguageColumn(), code));
}

void ClearCell(int32_t width) {
  const int32_t paper = TextColour(drawState.background);
  const auto x = static_cast<int32_t>(textState.cursorX),
             y = static_cast<int32_t>(textState.cursorY);
  if (width <= 0 || paper < 0 || x + width > kLcdWidth || y + textState.height > kLcdHeight) return;
  FillRect(x, y, width, textState.height, paper);
}

void PutString(const char* text) {
  if (!text) return;
  const uint32_t x = textState.cursorX, y = textState.cursorY;
  std::string utf8;
  // Once a character is dropped every later one is too, so the drawn ones form one run.
  const int32_t drawn = DrawGlyphLine(text, utf8);
  ReportRun(x, y, drawn, utf8);
}

void PutStringOver(const char* before, const char* text) {
  if (!before || !text) return PutString(text);
  const size_t length = std::strlen(text);
  if (std::strlen(before) != length) return PutString(text);
  for (size_t i = 0; i < length; ++i) {
    if (before[i] != text[i] &&
        CharWidth(static_cast<uint8_t>(before[i])) != CharWidth(static_cast<uint8_t>(text[i])))
      return PutString(text);  // the cells move: everything after them is drawn again
  }
  const uint32_t x = textState.cursorX, y = textState.cursorY;
  const int32_t font = textState.font, column = LanguageColumn();
  std::string utf8;
  int32_t drawn = 0;
  for (size_t i = 0; i < length; ++i) {
    const uint8_t code = static_cast<uint8_t>(text[i]);
    int32_t width;
    if (before[i] == text[i]) {
      // The cell already shows this glyph; it is cut exactly where drawing it would be.
      width = GlyphFits(CharWidth(code));
      textState.cursorX += static_cast<uint32_t>(width);
    } else {
      width = DrawGlyph(code);
    }
    if (width == 0) break;
    drawn += width;
    AppendGlyphText(utf8, font, column, code);
  }
  ReportRun(x, y, drawn, utf8);
}

int32_t TextWidth(const char* text) {
  const int32_t slot = LanguageColumn();
  int32_t width = 0;
  for (const char* p = text; p && *p; ++p) width += CharWidthIn(slot, static_cast<uint8_t>(*p));
  return width;
}

void PutRight(const char* text) {
  const uint32_t width = static_cast<uint32_t>(TextWidth(text));
  textState.cursorX = textState.cursorX > width ? textState.cursorX - width : 0;
  PutString(text);
}

void PutCentred(const char* text) {
  const uint32_t half = static_cast<uint32_t>(TextWidth(text) / 2);
  textState.cursorX = textState.cursorX > half ? textState.cursorX - half : 0;
  PutString(text);
}

int32_t PrintLcd(const char* format, ...) {
  char buffer[kPrintLcdBufferSize];
  va_list values;
  va_start(values, format);
  const int formatted = std::vsnprintf(buffer, sizeof buffer, format, values);
  va_end(values);
  if (formatted < 0) return 0;
  PutString(buffer);
  return std::min<int32_t>(formatted, kPrintLcdBufferSize - 1);
}

void PutGrid(const char* text, int32_t x, int32_t y, int32_t capacity, int32_t columns,
             int32_t rows) {
  if (columns <= 0 || rows <= 0) return;
  const int32_t cellWidth = CharWidth('W');
  const int32_t cellHeight = textState.height;
  const int64_t boxWidth = int64_t{columns} * cellWidth, boxHeight = int64_t{rows} * cellHeight;
  if (boxWidth <= kLcdWidth && boxHeight <= kLcdHeight)
    FillRect(x, y, static_cast<int32_t>(boxWidth), static_cast<int32_t>(boxHeight),
             drawState.background);
  const int64_t limit = std::min<int64_t>(int64_t{columns} * rows, int64_t{capacity} - 1);
  for (int64_t i = 0; i < limit && text && text[i]; ++i) {
    SetCursor(static_cast<int32_t>(x + i % columns * cellWidth),
              static_cast<int32_t>(y + i / columns * cellHeight));
    DrawChar(static_cast<uint8_t>(text[i]));
  }
}
