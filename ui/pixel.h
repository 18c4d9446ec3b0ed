// The toolkit's page-0 pixel operations. A rectangle that does not lie wholly on the screen is
// not drawn at all (it is not clipped).
#pragma once
#include <cstdint>

#include "host/lcd.h"

inline void SetPixel(int32_t x, int32_t y, int32_t colour) {
  HostSetPixel(x, y, colour, 0);
}
inline int32_t GetPixel(int32_t x, int32_t y) {
  return HostGetPixel(x, y, 0);
}
inline void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour) {
  HostFillBox(x, y, x + width - 1, y + height - 1, colour, 0);
}
