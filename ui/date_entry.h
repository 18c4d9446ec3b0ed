// Typing a date and time on the keypad, part by part, over a date shown as dd/mm/yyyy-hh:mm:ss.
#pragma once
#include <cstdint>

// Edits n digits at (x, y): the value, -1 after ESC, -2 after ENTER before n digits (the part
// then keeps its old value).
int32_t EditDigitField(int32_t x, int32_t y, int32_t n);
// Edits the date and time shown at (x, y) for the seconds value s: the new seconds value, or -1
// after ESC or for an impossible date (shown as "** INVALID TIME **" for 2 s).
int64_t EditDateTime(int32_t x, int32_t y, uint32_t s);
