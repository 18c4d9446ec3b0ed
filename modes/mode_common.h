// What several modes share: picture helpers, value lines of their results, and the loop
// resistance their evaluations start from.
#pragma once
#include <cstdint>

#include "measure/meas_modes.h"
#include "settings/param_ids.h"

// Pictures are drawn at a column: x rounded down to a multiple of 8.
int32_t Column(int32_t x);
// The wire letters B, A and E of a picture at dx from (x, y), on the rows given.
void PutWireLetters(int32_t x, int32_t y, int16_t dx, int16_t top, int16_t middle, int16_t bottom);
// The two centred instruction lines of a start screen.
void PutInstructionLines(int32_t first, int32_t second);
// The start page of the resistance tests: join the far ends, or with the loop-closing device.
int32_t JoinFarEndsPage(int32_t withoutDevice);

// A capacitance below 500 pF is too small to take a ratio from.
bool CapacitanceValid(float c);
void PutFarads(float value);
// The C_a-E and C_b-E lines of the balance and interruption results.
void PutWireCapacitances();

// The demonstration a-b capacitance of a pair (F): the mutual test's result and the first run of
// 2 wire & GND.
constexpr float kDemoMutualFarads = 1.015e-7f;

// The loop resistance Rl of the record for an evaluation: NoValue when not measured, a negative
// reading written back as 0.
float LoopResistanceForEvaluation();

// The settings of a recalled fault-location result: the input mode and AC or DC (variant 1).
void FaultLocationSetup(int16_t variant);

// Where the instrument's box stands on the pictures: beside the loop (the resistance and
// insulation pictures), left of a pair (the capacitance and difference pictures, with the input
// mode line or without), and on the bridges (with the DC/AC line; lower on the three-point one).
constexpr ModeInstrumentBox kBoxBesideLoop = {
    .boxDx = -14, .boxDy = 0, .height = 80, .nameDx = 18, .nameDy = 12};
constexpr ModeInstrumentBox kBoxLeftOfPair = {
    .boxDx = -65, .boxDy = -6, .height = 80, .nameDx = -34, .nameDy = 6};
constexpr ModeInstrumentBox kBoxLeftOfPairWithInput = {.boxDx = -65,
                                                       .boxDy = -6,
                                                       .height = 80,
                                                       .nameDx = -34,
                                                       .nameDy = 6,
                                                       .inputDx = -34,
                                                       .inputDy = 60};
constexpr ModeInstrumentBox kBoxOnBridge = {.boxDx = -14,
                                            .boxDy = 0,
                                            .height = 90,
                                            .nameDx = 18,
                                            .nameDy = 12,
                                            .inputDx = 18,
                                            .inputDy = 76,
                                            .variant = true};
constexpr ModeInstrumentBox kBoxOnThreePointBridge = {.boxDx = -14,
                                                      .boxDy = 4,
                                                      .height = 94,
                                                      .nameDx = 18,
                                                      .nameDy = 18,
                                                      .inputDx = 18,
                                                      .inputDy = 82,
                                                      .variant = true};

// What a resistance result without a length tells its distances from, and the keys of such a
// result (TEMP. changes the wire resistance the distances come from).
constexpr ModeSettingRows kResistanceCableRows = {{PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION,
                                                   PAR_WIRE_MATERIAL, PAR_WIRE_RESISTANCE_RL_2,
                                                   PAR_CABLE_TEMPERATURE}};
constexpr ModeResultKeys kResistanceResultKeys = {
    .temperature = true, .length = true, .cableLibrary = true};
