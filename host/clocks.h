// Host clocks and the timed pause.
#pragma once
#include <cstdint>

struct ClockRecord {
  uint32_t tickCount;       // units of 10 ms, +5 on every 50 ms timer
  uint32_t secondsCounter;  // seconds since 2000-01-01 00:00:00, +1 on every 1000 ms timer
  bool sleepDone;
  // Set by every GetTicks: the firmware is timing something by the tick count, so a backend that
  // pauses its tick timer while nothing needs it (and counts the missed ticks in on the next
  // event) keeps it running. The backend clears it.
  bool ticksRead;
  uint64_t pollsAtSecond;  // keyQueue.polls when the seconds counter last changed
};
extern ClockRecord clocks;

uint32_t GetTicks();  // one PumpMessages first
void SleepMs(uint32_t ms);
void SetSecondsCounter(uint32_t seconds);
uint32_t GetSecondsCounter();

// Whether the firmware can tell a 50 ms tick from none. It cannot while no movie runs and it waits
// for a key (ReadKeyCode, ReadKeyIndex) whose poll hook, which reads only the seconds, has run
// since the seconds last changed, and it has not read the tick count since the backend last
// cleared ticksRead. A backend may then skip the ticks and count them in (tickCount += 5 each)
// at the next moment it runs.
bool TicksNeeded();
// A backend that skips ticks clears the mark of the last GetTicks before it waits, so that the
// next TicksNeeded tells whether the firmware read the tick count since.
void ClearTicksRead();
// A 50 ms tick that the backend skipped while TicksNeeded() was false: the tick count moves on
// by it, as the timer would have moved it.
void CountSkippedTick();

// Timer work of the main window.
void Timer1000ms();
void Timer50ms();

void ResetClockState();
