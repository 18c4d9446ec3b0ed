#include "host/headless/headless_platform.h"

#include "host/clocks.h"

HeadlessPlatform::HeadlessPlatform() = default;

void HeadlessPlatform::Schedule(uint64_t delayMs, std::function<void()> work) {
  agenda_.Schedule(delayMs, std::move(work));
}

// Time jumps to the next due moment, which runs whole unless the run is told to quit. Ticks that
// nothing can tell from none are jumped over and counted in.
bool HeadlessPlatform::WaitAndDispatch() {
  if (quitRequested_) return false;
  const bool ticks = !skipIdleTicks || TicksNeeded();
  ClearTicksRead();
  agenda_.RunMoment(agenda_.NextDue(true, ticks), false, [this] { return !quitRequested_; });
  return !quitRequested_;
}

void HeadlessPlatform::InvalidateDisplay() {
  ++repaints;
  if (onRepaint) onRepaint();
}

int HeadlessPlatform::StartOneShot(uint32_t ms, void (*done)()) {
  return agenda_.StartOneShotAt(agenda_.Now() + ms, done);
}

void HeadlessPlatform::StopOneShot(int id) {
  agenda_.StopOneShot(id);
}

bool HeadlessPlatform::AskYesNo(const char* caption, const char* text) {
  boxes.push_back({caption, text});
  if (yesNoAnswers.empty()) return true;
  bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

void HeadlessPlatform::ShowError(const char* caption, const char* text) {
  boxes.push_back({caption, text});
}

void HeadlessPlatform::ShowInfo(const char* caption, const char* text) {
  boxes.push_back({caption, text});
}

void HeadlessPlatform::SetMenuCheck(int command, bool checked) {
  menuChecks[command] = checked;
}
