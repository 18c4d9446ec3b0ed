// The vocabulary of the measuring front end: the commands a screen starts (which wires go to
// which circuit, in which range), the measurement modes (which test runs) and the answer of a
// reading.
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
