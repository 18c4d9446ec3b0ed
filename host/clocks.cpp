/*
 * Keeps the host's clocks in the shared `clocks` record: the 50 ms and 1000 ms timers advance
 * ticks and seconds, GetTicks pumps messages and marks the tick count as read, and SleepMs pumps
 * messages until its one-shot timer sets sleepDone.
 */
#include "host/clocks.h"

#include "host/key_queue.h"
#include "host/movie.h"
#include "host/platform.h"
#include "host/power.h"

ClockRecord clocks;

uint32_t GetTicks() {
  clocks.ticksRead = true;
  PumpMessages();
  return clocks.tickCount;
}

namespace {
void SleepTimerDone() {
  clocks.sleepDone = true;
}
}  // namespace

void SleepMs(uint32_t ms) {
  // Cleared before the timer starts, so only this sleep's timer can end the wait.
  clocks.sleepDone = false;
  int timer = CurrentPlatform().StartOneShot(ms, SleepTimerDone);
  if (timer == 0) return;  // no timer: return at once
  while (!clocks.sleepDone) PumpMessages();
  CurrentPlatform().StopOneShot(timer);
}

void SetSecondsCounter(uint32_t seconds) {
  clocks.secondsCounter = seconds;
  // Recording the poll count makes TicksNeeded treat the key poll as not yet run since this
  // change.
  clocks.pollsAtSecond = keyQueue.polls;
}
uint32_t GetSecondsCounter() {
  return clocks.secondsCounter;
}

bool TicksNeeded() {
  if (movieRecord.state != MovieIdle) return true;
  const bool polledSinceSecond = keyQueue.polls != clocks.pollsAtSecond;
  return clocks.ticksRead || !WaitingForKey() || !polledSinceSecond;
}

void ClearTicksRead() {
  clocks.ticksRead = false;
}

void CountSkippedTick() {
  clocks.tickCount += 5;
}

void Timer1000ms() {
  clocks.secondsCounter += 1;
  clocks.pollsAtSecond = keyQueue.polls;
}

void Timer50ms() {
  clocks.tickCount += 5;
  MoviePlaybackStep();
}

void ResetClockState() {
  clocks = {};
}
