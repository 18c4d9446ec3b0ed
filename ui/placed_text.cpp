/*
 * Draws a text at an offset from the given origin with the alignment its record names, plus one
 * blank if asked; a list draws each record against one origin.
 */
#include "ui/placed_text.h"

#include "ui/text.h"
#include "ui/text_output.h"

void PutPlacedText(const PlacedText& placed, int32_t x, int32_t y) {
  if (placed.text == 0) return;
  SetCursor(x + placed.dx, y + placed.dy);
  switch (placed.align) {
    case TextAlign::Left:
      PutText(placed.text);
      break;
    case TextAlign::Right:
      PutTextRight(placed.text);
      break;
    case TextAlign::Centred:
      PutTextCentred(placed.text);
      break;
  }
  if (placed.blank) DrawChar(' ');
}

void PutPlacedTexts(std::span<const PlacedText> placed, int32_t x, int32_t y) {
  for (const PlacedText& p : placed) PutPlacedText(p, x, y);
}
