// Host clocks and the timed pause.
#pragma once
#include <cstdint>

struct ClockRecord {
  uint32_t tickCount;       // units of 10 ms, +5 on every 50 ms timer
  uint32_t secondsCounter;  // seconds since 2000-01-01 00:00:00, +1 on every 1000 ms timer
  bool sleepDone;
};
extern ClockRecord clocks;

uint32_t GetTicks();  // one PumpMessages first
void SleepMs(uint32_t ms);
void SetSecondsCounter(uint32_t seconds);
uint32_t GetSecondsCounter();

// Timer work of the main window.
void Timer1000ms();
void Timer50ms();

void ResetClockState();
