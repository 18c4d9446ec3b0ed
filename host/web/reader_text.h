// The display's visible text as the page gives it to a screen reader: one line per run, top to
// bottom, then left to right, a highlighted run (the current menu item, a selected field) marked.
// The clock of the status line is left out: it changes every second, and a screen reader would
// read nothing else.
#pragma once
#include <string>
#include <vector>

#include "host/screen_text.h"

inline constexpr const char* kSelectedMark = " (selected)";

std::string ReaderText(const std::vector<VisibleText>& runs);
