// Typing on the digit keys: a multi-tap text editor (a key pressed again within 700 ms steps
// through its letters) and a number editor for fixed-point fields with limits and a sign key.
// Both work in place: they highlight their field, blink the cursor cell, accept digits while they
// run and return on ENTER or ESC.
#pragma once
#include <cstdint>

#include "host/key_queue.h"
#include "ui/fixed_point.h"

// For each digit key 0-9 the characters it steps through (up to 10, zero-terminated).
using TapTable = char[10][11];
extern const TapTable TapTableUpper;
extern const TapTable TapTableFull;
extern const TapTable TapTableDigits;

// What F4 does in a one-row text editor that is given it (the result-naming screen offers its
// notes there): it runs with the field unmarked and the digits off, and typing goes on after it.
// Without one F4 does nothing there.
using EditF4Fn = void (*)();

// Edits the zero-terminated text in buf (size n) in a field of columns x rows cells of the given
// width from (x, y). ENTER keeps the text before the cursor, ESC empties it. Returns KeyEnter or
// KeyEsc. In a grid (rows > 1) F4 empties the field instead of running onF4.
KeyCode EditText(char* buf, int32_t x, int32_t y, int32_t n, int32_t columns, int32_t rows,
                 int32_t cellWidth, const TapTable& table, EditF4Fn onF4 = nullptr);
KeyCode EditUpperText(char* buf, int32_t x, int32_t y, int32_t n, EditF4Fn onF4 = nullptr);
KeyCode EditUpperGrid(char* buf, int32_t x, int32_t y, int32_t n, int32_t columns, int32_t rows);
KeyCode EditFullText(char* buf, int32_t x, int32_t y, int32_t n);
// Digits only (n at most 16); an empty result gives back the text passed in.
KeyCode EditDigits(char* buf, int32_t x, int32_t y, int32_t n);

// Types a number of `decimals` decimals between min and max at (x, y). ENTER before any digit
// returns the marker (the caller keeps its value); ESC returns v. Other results are clamped to
// the limits.
int32_t EditNumber(int32_t v, int32_t decimals, int32_t min, int32_t max, int32_t marker, int32_t x,
                   int32_t y);
int32_t EditNumber16(int32_t v, int32_t decimals, int32_t min, int32_t max, int32_t x, int32_t y);
int32_t EditNumber32(int32_t v, int32_t decimals, int32_t min, int32_t max, int32_t x, int32_t y);

// Format into a kFixedTextSize buffer and draw at the text cursor.
void PrintValue16(int32_t value, int32_t decimals, int32_t min, int32_t max);
void PrintValue32(int32_t value, int32_t decimals, int32_t min, int32_t max);
