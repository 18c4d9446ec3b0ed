/*
 * Holds the one global text state: choosing a font copies the glyph and width pointers of all five
 * slots and the height from its FontTable record into textState, and the width and glyph lookups
 * read that copy through the current language slot.
 */
#include "ui/font.h"

#include "ui/language.h"

namespace {
void CopyFont(TextState& state, int32_t font) {
  const FontRecord& record = FontTable[font];
  state.font = font;
  for (int slot = 0; slot < 5; ++slot) {
    state.glyphs[slot] = record.glyphs[slot];
    state.widths[slot] = record.widths[slot];
  }
  state.height = record.height;
}

TextState StartState() {
  TextState state{};
  CopyFont(state, kDefaultFont);
  return state;
}
}  // namespace

// FontTable is constant data, ready before this runs.
TextState textState = StartState();

void SelectFont(int32_t font) {
  if (font >= 0 && font < kFontCount) CopyFont(textState, font);
}

int32_t CharWidth(uint8_t code) {
  return CharWidthIn(LanguageColumn(), code);
}

const uint16_t* GlyphRows(uint8_t code) {
  return GlyphRowsIn(LanguageColumn(), code);
}

int32_t FontHeight() {
  return textState.height;
}

// Replaces the whole state, so the cursor goes back to 0, 0 along with the font.
void ResetTextState() {
  textState = StartState();
}
