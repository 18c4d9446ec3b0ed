// The text catalogue: every displayed word by TextId in five languages (English, Russian,
// German, Italian, Slovak), and the current language.
#pragma once
#include <cstdint>

#include "text_ids.h"  // generated: kTextCount and the named rows TX_...
constexpr int32_t kLanguageCount = 5;
// The one-line operations copy a text through a buffer of this size (terminator included).
constexpr int32_t kTextBufferSize = 128;

// Language values; each is also the TextId of the language's name.
constexpr int32_t kLanguageEnglish = TX_ENGLISH;
constexpr int32_t kLanguageRussian = TX_RUSSIAN;
constexpr int32_t kLanguageGerman = TX_GERMAN;
constexpr int32_t kLanguageItalian = TX_ITALIAN;
constexpr int32_t kLanguageSlovak = TX_SLOVAK;

// Built from ui/data/texts/*.txt: zero-terminated byte strings (Windows-1252, Russian
// Windows-1251) and their lengths.
extern const char* const TextCatalogue[kTextCount][kLanguageCount];
extern const uint16_t TextCatalogueLengths[kTextCount][kLanguageCount];

// The current language value. Until the parameter table loads it refers to a constant English;
// the parameter table then points it at the LANGUAGE parameter's value.
extern const int32_t* LanguageRef;
// Points LanguageRef at value; nullptr returns it to the constant English.
void SetLanguageRef(const int32_t* value);
// The catalogue column (and font slot) of the current language: 0-4. A value outside 252-256
// counts as English.
int32_t LanguageColumn();

// The current-language string of a text; an id outside the catalogue gives the empty string.
const char* CurrentText(int32_t id);

using TextBuffer = char[kTextBufferSize];
// Copies the text into buffer, cut to fit with its terminator.
void GetText(TextBuffer& buffer, int32_t id);
// Appends the text to the string in buffer, cut to fit.
void AppendText(TextBuffer& buffer, int32_t id);
void PutText(int32_t id);
void PutTextRight(int32_t id);
void PutTextCentred(int32_t id);
int32_t TextIdWidth(int32_t id);
// The byte at index of the current-language string; 0 at or past its end.
uint8_t TextByte(int32_t id, int32_t index);

void ResetCatalogueState();
