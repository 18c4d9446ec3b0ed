#include "host/headless/headless_platform.h"

#include <algorithm>

#include "host/clocks.h"

HeadlessPlatform::HeadlessPlatform() = default;

void HeadlessPlatform::Schedule(uint64_t delayMs, std::function<void()> work) {
  agenda_.push_back({now_ + delayMs, order_++, std::move(work)});
}

bool HeadlessPlatform::WaitAndDispatch() {
  if (quitRequested_) return false;
  uint64_t due = std::min(next50_, next1000_);
  for (const auto& [id, shot] : oneShots_) due = std::min(due, shot.due);
  for (const Work& w : agenda_) due = std::min(due, w.due);
  now_ = due;

  if (next50_ == now_) {
    next50_ += 50;
    Timer50ms();
  }
  if (next1000_ == now_) {
    next1000_ += 1000;
    Timer1000ms();
  }
  for (auto it = oneShots_.begin(); it != oneShots_.end();) {
    if (it->second.due <= now_) {
      // A one-shot fires once; its id stays valid for StopOneShot, which then does nothing.
      void (*done)() = it->second.done;
      it = oneShots_.erase(it);
      done();
    } else {
      ++it;
    }
  }
  // Work due now runs in the order it was scheduled; work it schedules for now runs too.
  while (!quitRequested_) {
    auto it = std::min_element(agenda_.begin(), agenda_.end(), [](const Work& a, const Work& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (it == agenda_.end() || it->due > now_) break;
    std::function<void()> run = std::move(it->run);
    agenda_.erase(it);
    run();
  }
  return !quitRequested_;
}

void HeadlessPlatform::InvalidateDisplay() {
  ++repaints;
  if (onRepaint) onRepaint();
}

int HeadlessPlatform::StartOneShot(uint32_t ms, void (*done)()) {
  int id = nextTimerId_++;
  oneShots_[id] = {now_ + ms, done};
  return id;
}

void HeadlessPlatform::StopOneShot(int id) {
  oneShots_.erase(id);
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
