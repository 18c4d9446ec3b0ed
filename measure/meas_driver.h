// The simulated measuring front end: a screen selects a measurement mode (in the result record),
// starts a command (which wires go to which circuit, in which range) and asks for readings,
// which come at once from fixed tables keyed by the mode and the command. Live readings are
// paced at one per 100 ms.
#pragma once
#include <cstdint>

// Which front-end configuration runs: the low 8 bits choose wires and circuit; insulation
// commands add the bits below.
using MeasCommand = uint32_t;
constexpr MeasCommand MC_INSULATION_VOLTAGE = 1u << 8;  // test voltage applied
constexpr MeasCommand MC_FIRST_OF_PAIR = 1u << 9;       // first command of an insulation pair
constexpr int kMcVoltageShift = 10;                     // bits 10-11: 100 V, 250 V, 500 V
constexpr MeasCommand MC_HIGH_RANGE = 1u << 12;

// The commands the screens start.
enum : MeasCommand {
  MC_VAB = 2,
  MC_VAE = 3,
  MC_VBE = 4,
  MC_SABE = 22,
  MC_VABF = 52,
  MC_E_AB_LX = 53,
  MC_E_AB_LD = 54,
  MC_E_AB_LA = 55,
  MC_B_A_LX = 59,
  MC_B_A_LD = 60,
  MC_B_A_LA = 61,
  MC_B_A_HX = 62,
  MC_B_A_HD = 63,
  MC_E_A_LA = 67,
  MC_E_B_LA = 73,
  MC_EB_A_LA = 79,
  MC_EA_B_LA = 85,
  MC_THREE_POINT = 97,
  MC_C_AB_LD = 98,
  MC_DMM_LOOP = 116,
  MC_B_A_R = 117,
  MC_EB_A_R = 120,
  MC_EA_B_R = 121,
  MC_E_AB_R = 122,
};

// Measurement modes: the test that runs.
enum : int16_t {
  MM_ACDC = 11,
  MM_LOOP = 105,
  MM_RDIFF = 107,
  MM_INSULATION = 108,
  MM_C2W = 109,
  MM_C2W_GND = 110,
  MM_CBALANCE = 111,
  MM_MURRAY = 112,
  MM_KUEPFMUELLER = 113,
  MM_INTERRUPTION = 117,
  MM_THREE_POINT = 120,
  MM_DMM = 599,
};

enum ReadingResult : int32_t {
  RR_NOTREADY = 0,
  RR_VALID = 1,
  RR_OVERDRIVEN = 2,
  RR_HAZARD = 3,
};

struct DriverRecord {
  MeasCommand command;  // the command started last
  uint32_t startTick;   // when it started, or when the last live reading came
  uint32_t readings;    // readings taken since the program started, for diagnosis
};
extern DriverRecord driver;

void StartMeasurement(MeasCommand command);
void StopMeasurement();
// Writes the table values for (MeasMode, command) into the outputs given (null ones are
// skipped; outputs without a table value keep what the caller put there).
ReadingResult TakeReading(float* v0, float* v1, float* v2, float* v3, float* v4, float* v5,
                          float* v6);
// At most one live reading per 100 ms; RR_NOTREADY in between.
ReadingResult PollLiveReading(float* dc, float* ac);
// Shorts the line for duration / 1000 ms (300, 1000 or 3000 pass as 0, 1 or 3 ms); 0 or less
// only stops the command.
void Discharge(int32_t duration);
int32_t MeasModeTitle(int32_t mode);
// The help page of the current mode with ShowMessage; nothing for a mode without one.
void ShowModeHelp();

void ResetDriverState();
