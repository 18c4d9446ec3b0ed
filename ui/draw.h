// Drawing primitives over the page-0 pixel operations: colours, boxes, lines, frames, the
// inverting highlight and clearing the screen. Every rule of those operations holds here too: a
// box that does not lie wholly on the screen is not drawn at all, and a colour outside 0-15 draws
// nothing.
#pragma once
#include <cstdint>

#include "ui/colour_maps.h"

void SetNormalColours();   // black on white: foreground 0, background 15
void SetInverseColours();  // white on black: foreground 15, background 0
void SetGreyColours();     // grey on white: foreground 7, background 15

// The colour is a palette index.
void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);

// Swaps background and foreground: a pixel in the background colour becomes the foreground
// colour, any other pixel the background colour. Twice restores a two-colour area.
void InvertBox(int32_t x, int32_t y, int32_t width, int32_t height);
// The highlight of a text that starts at x: InvertBox from one column further left, to x + width.
// Glyphs put their stroke in column 0, so a box starting at x would leave that stroke standing in
// the light area outside the bar ("_OOP" for "LOOP"); the extra column keeps it whole.
void HighlightText(int32_t x, int32_t y, int32_t width, int32_t height);

// x and length are unsigned: a negative x is a very large one and draws nothing. The horizontal
// line is cut at the right edge; the vertical line is not cut at the bottom, so one that would
// leave the screen is not drawn.
void HorizontalLine(uint32_t x, int32_t y, uint32_t length, int32_t colour);
void VerticalLine(uint32_t x, int32_t y, uint32_t length, int32_t colour);

// Lines along all four edges of the box, each over the full width or height.
void DrawFrame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);

// The same operations with a role 0-15 mapped through the role colour map; other roles draw
// nothing.
void RoleLine(uint32_t x, int32_t y, uint32_t length, int32_t role);
void RoleVerticalLine(uint32_t x, int32_t y, uint32_t length, int32_t role);
void RoleFrame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t role);
void RoleBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t role);
