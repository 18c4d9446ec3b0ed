// The program's one command-line switch.
#pragma once
#include <string>
#include <vector>

// Debug mode (a bordered display and the "&Copy" command) is on only when the whole command line
// is exactly "-d": one argument, nothing before or after it, not even a blank.
bool DebugModeFromArguments(const std::vector<std::string>& argumentsAfterProgram);
