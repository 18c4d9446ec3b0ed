// Full-screen dialogs built from catalogue texts. Both replace the whole screen; the caller
// redraws its own screen afterwards.
#pragma once
#include <cstdint>

// A title and a page until ESC (other keys, the power key too, are ignored: the power key's
// unwind sequence holds ESC events). Page 0 returns at once without drawing.
void ShowMessage(int16_t title, int16_t page);
// A title and a page with YES over F3 and NO over F4: 1 for yes, 0 for no or the power key.
int AskConfirm(int16_t title, int16_t page);
