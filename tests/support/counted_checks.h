// Checks that count themselves. A test hands a check over to run later (at an instrument time,
// when a text appears); each one must have run by the time its round closes — when the screen it
// was scheduled for returns, at the latest when the test ends — or the test fails at the line
// that scheduled it. A check still waiting when its round closes is dropped, so it cannot run
// later inside another screen and pass for one that was reached.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <source_location>
#include <utility>
#include <vector>

class CountedChecks {
 public:
  // check, wrapped so that running it counts; where is the line that scheduled it.
  std::function<void()> Count(std::function<void()> check, std::source_location where) {
    auto state = std::make_shared<State>(State{.where = where});
    waiting_.push_back(state);
    return [state, check = std::move(check)] {
      if (state->dropped) return;
      state->ran = true;
      check();
    };
  }

  // Closes the round: every check counted since the last close must have run.
  void Close() {
    for (const std::shared_ptr<State>& state : waiting_) {
      if (!state->ran)
        ADD_FAILURE_AT(state->where.file_name(), state->where.line())
            << "this check never ran (its screen returned or the test ended first)";
      state->dropped = true;
    }
    waiting_.clear();
  }

 private:
  struct State {
    std::source_location where;
    bool ran = false;
    bool dropped = false;
  };
  std::vector<std::shared_ptr<State>> waiting_;
};
