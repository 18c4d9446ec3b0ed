// What several modes share: picture helpers, value lines of their results, and the loop
// resistance their evaluations start from.
#pragma once
#include <cstdint>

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

// The loop resistance Rl of the record for an evaluation: NoValue when not measured, a negative
// reading written back as 0.
float LoopResistanceForEvaluation();

// The settings of a recalled fault-location result: the input mode and AC or DC (variant 1).
void FaultLocationSetup(int16_t variant);
