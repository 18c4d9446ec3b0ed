// A text written at an offset from a point, left-aligned, right-aligned or centred there: the
// names on the connection pictures, placed relative to the picture so that a picture can move.
#pragma once
#include <cstdint>
#include <span>

enum class TextAlign : uint8_t { Left, Right, Centred };

struct PlacedText {
  int32_t text;  // text id; 0 writes nothing
  TextAlign align;
  int16_t dx, dy;
  bool blank = false;  // one blank character follows (clears what another text left there)
};

// Writes the text with its cursor at (x + dx, y + dy).
void PutPlacedText(const PlacedText& placed, int32_t x, int32_t y);
void PutPlacedTexts(std::span<const PlacedText> placed, int32_t x, int32_t y);
