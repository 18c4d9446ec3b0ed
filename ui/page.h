// Markup pages: help pages, menu backgrounds and messages of several lines, stored as one text
// per language with embedded command bytes that position text, align lines, draw lines and
// images and wrap words. Nothing is cleared first and nothing scrolls: what falls below the
// display is not drawn.
#pragma once
#include <cstdint>

// Command bytes inside page texts.
enum : uint8_t {
  PageGraphic =
      8,        // name,x,y; an image (x < 3 characters counts in units of 8), or xln/yln,x,y,len;
  PageTab = 9,  // three characters: the new x; or c/l + x + text, C/L + text: aligned line
  PageNewline = 10,
  PageRow = 11,     // three characters: the new y
  PageFont = 12,    // a digit 0-3: the font; c + two characters: the foreground colour
  PageMargin = 13,  // three characters: the new left margin (and cursor x)
};

// Draws the page from (1, 35); afterwards the font is the one current before and the colours are
// black on white.
void RenderPage(int16_t page);
// The same for page bytes given directly.
void RenderPageText(const char* text);
