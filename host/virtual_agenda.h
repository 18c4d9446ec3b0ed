// The timers of the instrument on a backend whose time moves from one due moment to the next:
// the 50 ms and 1 s timers, one-shot timers and scheduled work. The headless backend jumps from
// moment to moment; the browser backend steps through the moments up to the page's time. Both run
// a moment in the same order, so the browser shows what korvan-cli shows for the same keys:
// the 50 ms timer, the 1 s timer, the one-shots due, then the work due in the order it was
// scheduled (work scheduled for the moment itself runs too).
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "host/clocks.h"

// Time: milliseconds since the program started (an integer for the headless backend, the page's
// fractional milliseconds for the browser).
template <typename Time>
class VirtualAgenda {
 public:
  static constexpr Time kNever = std::numeric_limits<Time>::max();

  // The moment being run, or the last one run.
  Time Now() const { return now_; }
  // Moves time on to t without running anything; never back.
  void AdvanceTo(Time t) { now_ = std::max(now_, t); }

  // Work to run at Now() + delayMs.
  void Schedule(Time delayMs, std::function<void()> work) {
    agenda_.push_back({now_ + delayMs, order_++, std::move(work)});
  }
  // A one-shot timer due at `due`: its id, which StopOneShot takes (also once it has fired).
  int StartOneShotAt(Time due, void (*done)()) {
    const int id = nextTimerId_++;
    oneShots_[id] = {due, done};
    return id;
  }
  void StopOneShot(int id) { oneShots_.erase(id); }

  // The earliest moment something is due; without the clocks, kNever when nothing else is;
  // without the ticks, the 50 ms timer is left out (RunMoment counts the ticks skipped in).
  Time NextDue(bool withClocks = true, bool withTicks = true) const {
    Time due = withClocks ? (withTicks ? std::min(next50_, next1000_) : next1000_) : kNever;
    for (const auto& [id, shot] : oneShots_) due = std::min(due, shot.due);
    for (const Work& w : agenda_) due = std::min(due, w.due);
    return due;
  }

  // Runs the moment t (no earlier than Now(), no later than NextDue()). With idleTicks the 50 ms
  // timer only moves the tick count on (nothing needs the clocks then), as it does for the ticks
  // before t that a NextDue without ticks skipped. Scheduled work stops running when keepGoing
  // says so.
  void RunMoment(Time t, bool idleTicks, const std::function<bool()>& keepGoing) {
    now_ = t;
    for (; next50_ < t; next50_ += 50) clocks.tickCount += 5;
    if (next50_ == t) {
      next50_ += 50;
      if (idleTicks)
        clocks.tickCount += 5;
      else
        Timer50ms();
    }
    if (next1000_ == t) {
      next1000_ += 1000;
      Timer1000ms();
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
      if (it->second.due <= t) {
        // A one-shot fires once; its id stays valid for StopOneShot, which then does nothing.
        void (*done)() = it->second.done;
        it = oneShots_.erase(it);
        done();
      } else {
        ++it;
      }
    }
    while (keepGoing()) {
      auto it = std::min_element(agenda_.begin(), agenda_.end(), [](const Work& a, const Work& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
      });
      if (it == agenda_.end() || it->due > t) break;
      std::function<void()> run = std::move(it->run);
      agenda_.erase(it);
      run();
    }
  }

 private:
  struct Work {
    Time due;
    uint64_t order;
    std::function<void()> run;
  };
  struct OneShot {
    Time due;
    void (*done)();
  };
  Time now_ = 0;
  Time next50_ = 50;
  Time next1000_ = 1000;
  uint64_t order_ = 0;
  int nextTimerId_ = 1;
  std::vector<Work> agenda_;
  std::map<int, OneShot> oneShots_;
};
