#include "host/web/reader_text.h"

#include <string_view>

namespace {
// The status line's date and time ("17/12/2026-07:41:33"): digits and separators with a colon.
bool IsClockReading(const std::string& text) {
  size_t digits = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      ++digits;
    else if (std::string_view("/.-: ").find(c) == std::string_view::npos)
      return false;
  }
  return digits >= 4 && text.find(':') != std::string::npos;
}
}  // namespace

std::string ReaderText(const std::vector<VisibleText>& runs) {
  std::string text;
  for (const VisibleText& run : runs) {
    if (run.text.find_first_not_of(' ') == std::string::npos) continue;  // nothing to read
    if (IsClockReading(run.text)) continue;
    text += run.text;
    if (run.highlighted) text += kSelectedMark;
    text += '\n';
  }
  return text;
}
