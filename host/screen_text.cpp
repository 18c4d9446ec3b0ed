#include "host/screen_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "host/lcd.h"
#include "host/power.h"

namespace {
struct TextRun {
  int x, y, width, height;
  uint64_t order;  // when it was recorded: runs in one place read in that order
  LcdPixel foreground, background;
  std::string text;
  std::unique_ptr<LcdPixel[]> pixels;  // what the run drew, width x height, row by row
};

// The runs indexed by their top row, so a new run looks only at the rows it covers.
struct ScreenTextRecordSet {
  std::array<std::vector<TextRun>, kLcdHeight> byTop;
  size_t count = 0;
  uint64_t nextOrder = 0;
  int tallest = 0;  // the greatest height of a run recorded: how far above a new run to look
  std::vector<VisibleText> frozen;  // what the display showed when switching off began
};
ScreenTextRecordSet screenText;
constexpr size_t kPruneAbove = 256;

enum class Seen { Gone, Plain, Highlighted };

// A colour no frame pixel holds, for the colours outside 0-15 (they match nothing).
LcdPixel Stored(int32_t colour) {
  return colour >= 0 && colour <= 15 ? static_cast<LcdPixel>(colour) : 0xFF;
}

// Whether every pixel of the row is the one drawn with foreground and background swapped (a
// pixel drawn in any other colour never is).
bool RowSwapped(const LcdPixel* now, const LcdPixel* drawn, int width, LcdPixel foreground,
                LcdPixel background) {
  unsigned wrong = 0;
  for (int i = 0; i < width; ++i)
    wrong |= !((drawn[i] == foreground && now[i] == background) ||
               (drawn[i] == background && now[i] == foreground));
  return wrong == 0;
}

Seen Visibility(const TextRun& run) {
  // Plain, as most runs are, or else highlighted from the first row, or gone.
  const LcdPixel* drawn = run.pixels.get();
  int y = run.y;
  for (; y < run.y + run.height; ++y, drawn += run.width)
    if (std::memcmp(LcdRow(y) + run.x, drawn, run.width) != 0) break;
  if (y == run.y + run.height) return Seen::Plain;
  drawn = run.pixels.get();
  for (y = run.y; y < run.y + run.height; ++y, drawn += run.width)
    if (!RowSwapped(LcdRow(y) + run.x, drawn, run.width, run.foreground, run.background))
      return Seen::Gone;
  return Seen::Highlighted;
}

// A run's row of pixels, in eight-byte words with the last word overlapping: a copy of a length
// the compiler cannot know became a string instruction, slow to start for a few dozen bytes and
// the most of the record's time.
void CopyRow(LcdPixel* to, const LcdPixel* from, int n) {
  if (n < 8) {
    for (int i = 0; i < n; ++i) to[i] = from[i];
    return;
  }
  uint64_t word;
  for (int i = 0; i < n - 8; i += 8) {
    std::memcpy(&word, from + i, 8);
    std::memcpy(to + i, &word, 8);
  }
  std::memcpy(&word, from + n - 8, 8);
  std::memcpy(to + n - 8, &word, 8);
}

bool Overlaps(const TextRun& r, int x, int y, int width, int height) {
  return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
}

template <typename Pred>
void EraseRuns(int firstTop, int lastTop, Pred drop) {
  for (int top = firstTop; top <= lastTop; ++top)
    if (!screenText.byTop[top].empty())
      screenText.count -= std::erase_if(screenText.byTop[top], drop);
}
}  // namespace

void ScreenTextRecord(int x, int y, int width, int height, const std::string& utf8,
                      int32_t foreground, int32_t background) {
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > kLcdWidth ||
      y + height > kLcdHeight)
    return;
  // A run drawn over older ones replaces them wherever they overlap it: drawn over, they are gone
  // (a blank run, all background, would otherwise still match and split the new text). The
  // storage of a replaced run of the same size is taken over (the status line replaces its date
  // and time every second).
  const size_t size = static_cast<size_t>(width) * height;
  std::unique_ptr<LcdPixel[]> storage;
  EraseRuns(std::max(0, y - screenText.tallest + 1), y + height - 1, [&](TextRun& r) {
    if (!Overlaps(r, x, y, width, height)) return false;
    if (!storage && static_cast<size_t>(r.width) * r.height == size) storage = std::move(r.pixels);
    return true;
  });
  if (screenText.count > kPruneAbove)
    EraseRuns(0, kLcdHeight - 1, [](const TextRun& r) { return Visibility(r) == Seen::Gone; });
  TextRun run{x,
              y,
              width,
              height,
              screenText.nextOrder++,
              Stored(foreground),
              Stored(background),
              utf8,
              std::move(storage)};
  if (!run.pixels) run.pixels.reset(new LcdPixel[size]);  // every byte is written below
  LcdPixel* p = run.pixels.get();
  for (int py = y; py < y + height; ++py, p += width) CopyRow(p, LcdRow(py) + x, width);
  screenText.byTop[y].push_back(std::move(run));
  ++screenText.count;
  screenText.tallest = std::max(screenText.tallest, height);
}

std::vector<VisibleText> VisibleTexts(int top) {
  // Top to bottom, then left to right; runs in one place in the order they were recorded.
  std::vector<VisibleText> joined;
  std::vector<const TextRun*> row;
  for (int first = std::clamp(top, 0, kLcdHeight); first < kLcdHeight; ++first) {
    const std::vector<TextRun>& runs = screenText.byTop[first];
    if (runs.empty()) continue;
    row.clear();
    for (const TextRun& r : runs) row.push_back(&r);
    std::sort(row.begin(), row.end(), [](const TextRun* a, const TextRun* b) {
      return a->x != b->x ? a->x < b->x : a->order < b->order;
    });
    for (const TextRun* r : row) {
      const Seen s = Visibility(*r);
      if (s == Seen::Gone) continue;
      const bool highlighted = s == Seen::Highlighted;
      // Runs drawn side by side on one row read as one run.
      if (!joined.empty()) {
        VisibleText& last = joined.back();
        if (last.x + last.width == r->x && last.y == r->y && last.height == r->height &&
            last.highlighted == highlighted) {
          last.width += r->width;
          last.text += r->text;
          continue;
        }
      }
      joined.push_back({r->x, r->y, r->width, r->height, highlighted, r->text});
    }
  }
  // A run of spaces shows nothing to read, and its blank pixels match any cleared screen of its
  // background: left in, it would outlive its page (and the power-off) as a visible run.
  std::erase_if(joined, [](const VisibleText& t) {
    return t.text.find_first_not_of(' ') == std::string::npos;
  });
  return joined;
}

void FreezeScreenText() {
  screenText.frozen = VisibleTexts();
}

std::vector<VisibleText> DisplayedTexts(int top) {
  if (!DisplayShowsFrame()) return {};
  if (powerRecord.state == PowerStopping) {
    std::vector<VisibleText> frozen = screenText.frozen;
    std::erase_if(frozen, [top](const VisibleText& t) { return t.y < top; });
    return frozen;
  }
  return VisibleTexts(top);
}

size_t ScreenTextRunCount() {
  return screenText.count;
}

void ResetScreenTextState() {
  for (std::vector<TextRun>& runs : screenText.byTop) runs.clear();
  screenText.count = 0;
  screenText.nextOrder = 0;
  screenText.tallest = 0;
  screenText.frozen.clear();
}
