// What an exercise's Reveal shows, in every front end.
#pragma once
#include <string>
#include <vector>

#include "host/line_description.h"

// What Reveal shows of an exercise's line: each fault-location result saved since it began, its
// distance against the fault's place (error in metres and in percent of the length), then the
// line in the file format.
std::string ExerciseRevealText(const LineDescription& line,
                               const std::vector<SavedFaultDistance>& saved);
