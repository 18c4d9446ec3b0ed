/*
 * Pure size arithmetic for the zoom choices, window placement and the full-screen factor; no
 * widget is touched.
 */
#include "host/qt/screen_fit.h"

#include <algorithm>

int LargestZoomThatFits(const QSize& panel, const QSize& chrome, const QSize& available,
                        int maxZoom) {
  // Zooms are tried from maxZoom down, and 1 is returned unchecked. With a 340 x 500 panel, chrome
  // 0 x 75 and 1920 x 1080: 3x needs 1575 high and fails, 2x needs 1075 and fits.
  for (int zoom = maxZoom; zoom > 1; --zoom)
    if (chrome.width() + panel.width() * zoom <= available.width() &&
        chrome.height() + panel.height() * zoom <= available.height())
      return zoom;
  return 1;
}

bool FrameFits(const QRect& frame, const QRect& available) {
  return available.contains(frame);
}

QPoint CentredCorner(const QSize& frame, const QRect& available) {
  // The clamp pins a frame larger than the area to its top-left corner rather than moving it above
  // or left of it.
  return {available.x() + std::max(0, (available.width() - frame.width()) / 2),
          available.y() + std::max(0, (available.height() - frame.height()) / 2)};
}

int FullScreenFactor(const QSize& panel, const QSize& screen) {
  if (panel.isEmpty()) return 1;
  // The empty check avoids division by zero. Both divisions round down and the smaller wins: 1920
  // x 1080 over 340 x 500 gives 5 and 2, so 2.
  return std::max(1, std::min(screen.width() / panel.width(), screen.height() / panel.height()));
}
