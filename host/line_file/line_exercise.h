// The hidden-fault exercise: a line made from a seed, so that a trainer can hand the same hidden
// line to a class by its seed ("exercise:SEED" wherever a preset's name goes). The same seed
// makes the same line in every program and on every machine.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "host/line_description.h"

// The line of the seed: 200 to 5000 m of one of the standard cables' conductors at −10 to 40 °C,
// three wires (the third healthy), and one fault: a leak of wire a or b to earth (100 Ω to 1 MΩ)
// or a break of wire a or b, at 2 % to 98 % of the length.
LineDescription ExerciseLine(uint32_t seed);

// "exercise:SEED" with SEED a whole number 0 … 4294967295: the seed; otherwise nothing.
std::optional<uint32_t> ExerciseSeed(const std::string& name);

// The name a line of the seed goes by.
std::string ExerciseName(uint32_t seed);
