// The text catalogue: every displayed word by TextId in five languages (English, Russian,
// German, Italian, Slovak), read in the current language.
#pragma once
#include <cstdint>

#include "text_ids.h"  // generated: kTextCount and the named rows TX_...
#include "ui/language.h"

// The one-line operations copy a text through a buffer of this size (terminator included).
constexpr int32_t kTextBufferSize = 128;

// Built from ui/data/texts/*.txt, one column a language ([column][id]): zero-terminated byte
// strings (Windows-1252, Russian Windows-1251) and their lengths.
extern const char* const* const TextCatalogue[kLanguageCount];
extern const uint16_t* const TextCatalogueLengths[kLanguageCount];

// The current-language string of a text; an id outside the catalogue gives the empty string.
const char* CurrentText(int32_t id);

using TextBuffer = char[kTextBufferSize];
// Copies the text into buffer, cut to fit with its terminator.
void GetText(TextBuffer& buffer, int32_t id);
// Appends the text to the string in buffer, cut to fit.
void AppendText(TextBuffer& buffer, int32_t id);
// The byte at index of the current-language string; 0 at or past its end.
uint8_t TextByte(int32_t id, int32_t index);
