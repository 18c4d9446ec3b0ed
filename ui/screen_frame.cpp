#include "ui/screen_frame.h"

// The soft-key bar and the status line fill this in: ClearSoftKeys, then a status line redraw.
// Until they exist a cleared screen is the plain background.
void DrawScreenFrame() {}
