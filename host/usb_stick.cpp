/*
 * Decides which names the stick accepts before any path is built from them.
 */
#include "host/usb_stick.h"

bool UsbFileNameSafe(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name) {
    if (c < 0x20 || c > 0x7E || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}
