#include "host/screen_text.h"

#include <algorithm>

#include "host/lcd.h"
#include "host/power.h"

namespace {
struct TextRun {
  int x, y, width, height;
  int32_t foreground, background;
  std::string text;
  std::vector<int32_t> pixels;  // what the run drew, row by row
};

std::vector<TextRun> runs;
std::vector<VisibleText> frozenTexts;
constexpr size_t kPruneAbove = 256;

enum class Seen { Gone, Plain, Highlighted };

Seen Visibility(const TextRun& run) {
  bool plain = true, swapped = true;
  size_t i = 0;
  for (int y = run.y; y < run.y + run.height; ++y) {
    for (int x = run.x; x < run.x + run.width; ++x, ++i) {
      int32_t drawn = run.pixels[i];
      int32_t now = HostGetPixel(x, y, 0);
      if (now != drawn) plain = false;
      int32_t expected = drawn == run.foreground   ? run.background
                         : drawn == run.background ? run.foreground
                                                   : -1;
      if (now != expected) swapped = false;
      if (!plain && !swapped) return Seen::Gone;
    }
  }
  return plain ? Seen::Plain : Seen::Highlighted;
}

bool Inside(const TextRun& inner, int x, int y, int width, int height) {
  return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width &&
         inner.y + inner.height <= y + height;
}
}  // namespace

void ScreenTextRecord(int x, int y, int width, int height, const std::string& utf8,
                      int32_t foreground, int32_t background) {
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > kLcdWidth ||
      y + height > kLcdHeight)
    return;
  // A run drawn over an older one in the same place replaces it.
  std::erase_if(runs, [&](const TextRun& r) { return Inside(r, x, y, width, height); });
  if (runs.size() > kPruneAbove)
    std::erase_if(runs, [](const TextRun& r) { return Visibility(r) == Seen::Gone; });
  TextRun run{x, y, width, height, foreground, background, utf8, {}};
  run.pixels.reserve(static_cast<size_t>(width) * height);
  for (int py = y; py < y + height; ++py)
    for (int px = x; px < x + width; ++px) run.pixels.push_back(HostGetPixel(px, py, 0));
  runs.push_back(std::move(run));
}

std::vector<VisibleText> VisibleTexts() {
  std::vector<VisibleText> seen;
  for (const TextRun& r : runs) {
    Seen s = Visibility(r);
    if (s != Seen::Gone)
      seen.push_back({r.x, r.y, r.width, r.height, s == Seen::Highlighted, r.text});
  }
  std::stable_sort(seen.begin(), seen.end(), [](const VisibleText& a, const VisibleText& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  // Runs drawn side by side on one row read as one run.
  std::vector<VisibleText> joined;
  for (VisibleText& t : seen) {
    if (!joined.empty()) {
      VisibleText& last = joined.back();
      if (last.x + last.width == t.x && last.y == t.y && last.height == t.height &&
          last.highlighted == t.highlighted) {
        last.width += t.width;
        last.text += t.text;
        continue;
      }
    }
    joined.push_back(std::move(t));
  }
  return joined;
}

void FreezeScreenText() {
  frozenTexts = VisibleTexts();
}

std::vector<VisibleText> DisplayedTexts() {
  if (!DisplayShowsFrame()) return {};
  if (PowerState == PowerStopping) return frozenTexts;
  return VisibleTexts();
}

void ResetScreenTextState() {
  runs.clear();
  frozenTexts.clear();
}
