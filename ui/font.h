// The four bitmap fonts and the text state: cursor, current font and the glyph sets copied from
// its FontRecord. Codes 192-255 take their glyphs from the current language's slot.
#pragma once
#include <cstdint>

constexpr int32_t kFontCount = 4;
constexpr int32_t kDefaultFont = 2;

// Slot 0 holds 256 glyphs for codes 0-255; slots 1-4 (Russian, German, Italian, Slovak) hold 64
// glyphs for codes 192-255. A glyph is `height` words, one per row from the top, bit 15 the
// leftmost pixel; only the first `width` bits of a row are drawn.
struct FontRecord {
  const uint16_t* glyphs[5];
  const uint8_t* widths[5];
  uint16_t height;
};
extern const FontRecord FontTable[kFontCount];

struct TextState {
  uint32_t cursorX, cursorY;  // top-left corner of the next character
  int32_t font;
  const uint16_t* glyphs[5];
  const uint8_t* widths[5];
  uint16_t height;
};
extern TextState textState;

// Copies font 0-3 into the text state; any other number leaves the current font.
void SelectFont(int32_t font);
int32_t CharWidth(uint8_t code);
// The rows of the glyph that code draws in the current font and language.
const uint16_t* GlyphRows(uint8_t code);
// The same for the language slot `slot` (LanguageColumn()), for loops over a text that look the
// slot up once.
inline int32_t CharWidthIn(int32_t slot, uint8_t code) {
  if (code >= 192 && slot != 0) return textState.widths[slot][code - 192];
  return textState.widths[0][code];
}
inline const uint16_t* GlyphRowsIn(int32_t slot, uint8_t code) {
  if (code >= 192 && slot != 0) return textState.glyphs[slot] + (code - 192) * textState.height;
  return textState.glyphs[0] + code * textState.height;
}
int32_t FontHeight();

// Font 2 and the cursor at 0, 0.
void ResetTextState();
