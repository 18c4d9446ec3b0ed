#include "host/platform.h"

namespace {
Platform* currentPlatform = nullptr;
}

void SetPlatform(Platform* platform) {
  currentPlatform = platform;
}
Platform& CurrentPlatform() {
  return *currentPlatform;
}
bool HasPlatform() {
  return currentPlatform != nullptr;
}
