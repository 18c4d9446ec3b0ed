// The measurement runner: averaged, abortable runs of one command with a countdown on the
// screen, and what every cable test does around its runs - the wait for START/STOP with the soft
// keys of the pre-measurement screen, the line-voltage check, the hazard page and the
// "OVERDRIVEN" mark.
#pragma once
#include <cstdint>

#include "host/key_queue.h"
#include "measure/meas_driver.h"

struct CountdownRecord {
  int32_t x;  // column of the seconds; -1 = no countdown
  int32_t y;  // row of the seconds, and of the "OVERDRIVEN" mark
  uint32_t total;
  uint32_t startTick;
  uint32_t elapsed;    // whole seconds at the last update; 0 = not drawn yet
  uint32_t lastDrawn;  // survives from one countdown to the next
};

struct RunnerRecord {
  int32_t overdriven;  // bit 0: a counted reading was overdriven; cleared by the test screens
  CountdownRecord countdown;
};
extern RunnerRecord runner;

// Abort results of a run.
constexpr int32_t kRunEsc = -KeyEsc;
constexpr int32_t kRunStartStop = -KeyStartStop;

struct RunOutputs {
  float* avg[6];
  float* last6;
  int16_t* used;
  int16_t* overCount;
};

// Starts the command, discards two settling readings and averages the next two. 1 or 2 (an
// overdriven reading among them) on success; -23 or -27 when ESC or START/STOP aborted it.
int32_t RunMeasurement(MeasCommand command, const RunOutputs& outputs);
int32_t RunMeasurement(MeasCommand command);

// The label ends at (x, y); 0 seconds switches the countdown off.
void StartCountdown(int32_t label, uint32_t seconds, int32_t x, int32_t y);
void UpdateCountdown();
void ShowHazardPage();
void ShowOverdriven();
void ShowPromptLine(int32_t y, int32_t text);
// The three line voltages into the record, then their fixed demonstration values. 1 or 2, or
// the abort result of a run.
int32_t CheckLineVoltages();
// The trial save of the result memory that START/STOP makes before a test starts (ResultSave,
// given 1: with no room left it asks whether to start anyway): 0 keeps the test from starting.
using TrialSave = int32_t(int32_t automatic);

// The soft keys and headings of the current mode, then keys until one ends the wait. START/STOP
// makes the trial save first; when that refuses, the wait ends as by ESC.
KeyCode PreMeasurementKeys(TrialSave& trialSave);

void ResetRunnerState();
