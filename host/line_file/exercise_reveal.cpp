/*
 * Builds the Reveal text: each saved fault-location result set against the line's first fault,
 * then the whole line as line-file text.
 */
#include "host/line_file/exercise_reveal.h"

#include <cmath>
#include <cstdio>

#include "host/line_file/line_file.h"

std::string ExerciseRevealText(const LineDescription& line,
                               const std::vector<SavedFaultDistance>& saved) {
  std::string out = "The hidden line of " + line.name + ":\n";
  // Only the first fault is compared; any further faults show only in the file text.
  const LineFault* fault = line.faults.empty() ? nullptr : &line.faults.front();
  for (const SavedFaultDistance& s : saved) {
    out += s.method + ": ";
    if (std::isnan(s.metres) || fault == nullptr) {
      out += "no distance shown\n";
      continue;
    }
    // Signed: positive when the result lies beyond the fault.
    const double error = s.metres - fault->atM;
    char text[160];
    std::snprintf(text, sizeof text,
                  "%.1f m, the fault at %.0f m: error %+.1f m (%+.2f %% of the length)\n", s.metres,
                  fault->atM, error, 100 * error / line.lengthM);
    out += text;
  }
  if (saved.empty()) out += "No fault-location result saved yet.\n";
  // A blank line separates the results from the file text.
  return out + "\n" + LineFileText(line);
}
