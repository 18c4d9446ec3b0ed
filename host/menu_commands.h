// The menu commands of the main window and the about box text.
#pragma once

// Menu commands of the main window (the ids of the movie header): movie commands, the about box,
// the display windows and exit.
void MenuCommand(int command);

// The about box text, lines separated by '\n'.
const char* AboutText();
