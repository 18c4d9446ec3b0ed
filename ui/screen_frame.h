// The fixed frame of every cleared screen: the empty soft-key bar at the bottom and the status
// line at the top. It sits above the drawing layer and the soft keys, which it uses.
#pragma once

// Fills the whole screen with the background colour and draws the screen frame on it.
void ClearScreen();
// Draws the four empty soft-key boxes and redraws the status line.
void DrawScreenFrame();
