// The three fixed colour maps from colour values 0-15 to palette indices. Text cells use the text
// map, role-coloured lines and boxes the role map, four-bit image pixels the image map. The image
// compiler in tools/ shares this header, so packed images and the decoder agree on every nibble.
#pragma once
#include <cstdint>

// For the colours the toolkit sets itself (0 black, 7 grey, 15 white) text and boxes agree; for
// others they differ: background 8 gives white text cells but black boxes.
inline constexpr uint8_t TextColourMap[16] = {0, 0, 10, 4, 9, 1, 14, 7, 15, 2, 2, 7, 0, 4, 0, 15};

// Roles in use: 0 white (erasing), 1 black, 8 white, 12 grey.
inline constexpr uint8_t RoleColourMap[16] = {15, 0, 10, 4, 9, 1, 14, 9, 15, 2, 2, 7, 7, 4, 0, 0};

// Palette index 13 (cyan) has no nibble; 15 (white) has two, 11 and 15.
inline constexpr uint8_t ImageColourMap[16] = {0, 2,  4,  6,  1, 3,  5,  8,
                                               7, 10, 12, 15, 9, 11, 14, 15};
