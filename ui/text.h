// Text output at the cursor in the current font: measuring, plain, right-aligned, centred and
// formatted output, and output into a grid of cells. Characters that do not fit are dropped: a
// line is cut at the first character that would cross the right edge (the cursor then stays at
// 320), and a character whose cell would reach below the screen is not drawn at all.
#pragma once
#include <cstdint>

// The printf-formatted output of PrintLcd is cut to this size, terminator included.
constexpr int32_t kPrintLcdBufferSize = 128;

void SetCursor(int32_t x, int32_t y);
void DrawChar(uint8_t code);
// Wipes `width` columns of the font's height at the cursor to the text background, so that a
// narrower character drawn there next leaves nothing of the wider one; the cursor stays.
void ClearCell(int32_t width);
void PutString(const char* text);
// PutString of text over the string `before` that the same font and colours drew at the cursor
// and the screen still shows: only the characters that differ are drawn again (all of them when
// the two differ in length or a changed character in width). The result is the same as PutString.
void PutStringOver(const char* before, const char* text);
int32_t TextWidth(const char* text);
// Ends the text at the cursor (starting no further left than x 0).
void PutRight(const char* text);
// Centres the text on the cursor (starting no further left than x 0).
void PutCentred(const char* text);
// Formats into a 128-byte buffer and puts it; returns the number of characters put.
int32_t PrintLcd(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Clears columns x rows cells of CharWidth('W') by the font height at x, y in the background
// colour, then puts at most capacity - 1 characters of text, one per cell, row by row.
void PutGrid(const char* text, int32_t x, int32_t y, int32_t capacity, int32_t columns,
             int32_t rows);
