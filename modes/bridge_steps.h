// The runs of the bridge methods that locate a fault to earth (Murray, three-point, Küpfmüller):
// each method is a list of steps — runs into its run-area layout, discharges, notes of an
// overdriven reading, the Küpfmüller far-end prompt — and the results it stores at the end, from
// a connected line's readings or the demonstration values.
#pragma once
#include <cstdint>
#include <span>

#include "measure/bridge_evaluation.h"
#include "measure/meas_commands.h"
#include "measure/run_layouts.h"
#include "measure/virtual_line.h"

enum : uint8_t {
  ST_RUN,           // RunMeasurement of the command into the run area
  ST_LOOP,          // Rl = value
  ST_DISCHARGE,     // Discharge
  ST_NOTE,          // ShowOverdriven
  ST_CLEAR_OVER,    // clear the overdriven flag
  ST_MARKER,        // the Küpfmüller step marker = value
  ST_FAR_END,       // Küpfmüller: join the far ends, wait for START/STOP
  ST_SECOND_PHASE,  // Küpfmüller: prompt lines cleared, a new countdown of value seconds
};

struct FaultStep {
  uint8_t op;
  MeasCommand command;
  RunSlots area;
  float value;
};
constexpr FaultStep Run(MeasCommand command, RunSlots area) {
  return {ST_RUN, command, area, 0};
}
constexpr FaultStep Do(uint8_t op, float value = 0) {
  return {op, 0, {}, value};
}

// The insulation pair of commands between the joined wires and earth, with the test voltage on;
// the first of the pair carries its own bit.
constexpr MeasCommand kEarthInsulation = MC_E_AB_R | MC_INSULATION_VOLTAGE;
constexpr MeasCommand kEarthInsulationFirst = kEarthInsulation | MC_FIRST_OF_PAIR;
static_assert(kEarthInsulation == 378 && kEarthInsulationFirst == 890);

// The row of the bridge screens' prompt line (START, CONTINUE WITH START/STOP).
constexpr int32_t kBridgePromptY = 214;

// What a run leaves in the record without a line. Murray derives its resistances from the loop:
// Rx = Rl / 2 × Lx/L and Ra = Rb = Rl / 2.
struct DemoResults {
  float lxl = 0, rl = 0, rx = 0, ra = 0, rb = 0, faE = 0, fbE = 0;
  bool fromLoop = false;
};

struct FaultMethod {
  uint32_t seconds;  // the countdown of the run (of its first phase)
  std::span<const FaultStep> steps;
  bool overClearedAfter;  // the overdriven flag is cleared again after the line check
  int32_t clearRows[5];   // rows cleared when the run starts; 0 ends
  DemoResults results;
  BridgeResults (*onLine)();  // what the method makes of a line's readings in the record
  FarEndAsked farEnd;         // what the start picture asks of the far ends
};

// The three methods (modes/murray.cpp, three_point.cpp, kuepfmueller.cpp).
extern const FaultMethod kMurrayMethod, kThreePointMethod, kKuepfmuellerMethod;

// The run of a method from its run picture to the stored results: 1 when the steps are done and
// the results stored, or the abort result of a step (kRunEsc: leave the method, kRunStartStop:
// back to the start screen).
int32_t RunBridgeSteps(const FaultMethod& method);
// The results of a method: from the line's readings when a line is connected, else its
// demonstration values.
void StoreBridgeResults(const FaultMethod& method);
