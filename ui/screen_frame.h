// The fixed frame of every cleared screen: the empty soft-key bar at the bottom and the status
// line at the top.
#pragma once

// Draws the four empty soft-key boxes and redraws the status line.
void DrawScreenFrame();
