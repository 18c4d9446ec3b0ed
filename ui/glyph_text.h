// What a drawn character reads as: the UTF-8 text of a glyph code in a font and language column,
// for the list of visible texts. Blank spacers read as one blank, subscript letters as the plain
// letters, undefined codes as a full block.
#pragma once
#include <cstdint>

const char* GlyphText(int32_t font, int32_t languageColumn, uint8_t code);
