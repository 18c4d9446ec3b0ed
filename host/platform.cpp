/*
 * Keeps the one current backend; CurrentPlatform needs one to be set, which HasPlatform tells, and
 * ResetPlatformState sets it back to null.
 */
#include "host/platform.h"

PlatformRecord platformRecord;

void SetPlatform(Platform* platform) {
  platformRecord.current = platform;
}
Platform& CurrentPlatform() {
  return *platformRecord.current;
}
bool HasPlatform() {
  return platformRecord.current != nullptr;
}
void ResetPlatformState() {
  platformRecord = {};
}
