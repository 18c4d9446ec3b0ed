#include "host/qt/command_line.h"

bool DebugModeFromArguments(const std::vector<std::string>& argumentsAfterProgram) {
  return argumentsAfterProgram.size() == 1 && argumentsAfterProgram[0] == "-d";
}
