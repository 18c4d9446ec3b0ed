// How large the front panel may be on a screen: the zoom factors that fit, where a remembered
// window may stay, and the whole factor of the full-screen stand.
#pragma once
#include <QRect>
#include <QSize>

// The largest zoom from 1 to maxZoom at which a window of chrome + zoom x panel fits into
// available (the screen less its task bars); 1 when none fits, as the panel must show somehow.
int LargestZoomThatFits(const QSize& panel, const QSize& chrome, const QSize& available,
                        int maxZoom);

// Whether a window frame lies wholly on the available part of a screen.
bool FrameFits(const QRect& frame, const QRect& available);

// The frame's top-left corner that centres it on available (never above or left of its corner).
QPoint CentredCorner(const QSize& frame, const QRect& available);

// The whole factor (at least 1) that scales the panel to fill as much of a full screen as fits.
int FullScreenFactor(const QSize& panel, const QSize& screen);
