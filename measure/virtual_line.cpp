#include "measure/virtual_line.h"

#include "host/line_description.h"
#include "measure/line_readings.h"

namespace {

// What the last fault-location prompt asked of the far end.
FarEndAsked farEndAsked = FarEndAsked::Unasked;

// A value moved by the line's noise: uniform within ± noisePercent, from the line's seeded
// generator (xorshift64*), so a run on a noisy line repeats exactly.
float WithNoise(double value) {
  const LineDescription* line = ConnectedLine();
  if (line == nullptr || line->noisePercent <= 0) return static_cast<float>(value);
  uint64_t& x = lineRecord.noiseState;
  x ^= x >> 12;
  x ^= x << 25;
  x ^= x >> 27;
  const double unit = static_cast<double>((x * 0x2545f4914f6cdd1dull) >> 11) / 9007199254740992.0;
  return static_cast<float>(value * (1 + line->noisePercent / 100 * (2 * unit - 1)));
}

}  // namespace

bool LineTakeReading(MeasCommand command, int16_t mode, float* const outputs[3],
                     ReadingResult* result) {
  const LineDescription* line = ConnectedLine();
  if (line == nullptr) return false;
  const LineReading r = ReadLine(*line, command, mode, farEndAsked);
  if (!r.answered) return false;
  for (int i = 0; i < r.count && i < 3; ++i) {
    if (outputs[i] != nullptr) *outputs[i] = WithNoise(r.values[i]);
  }
  *result = r.result;
  return true;
}

bool LineLiveReading(MeasCommand command, float* dc, float* ac) {
  const LineDescription* line = ConnectedLine();
  if (line == nullptr) return false;
  float d = 0, a = 0;
  if (!LineLiveVoltage(*line, command, &d, &a)) return false;
  if (dc != nullptr) *dc = WithNoise(d);
  if (ac != nullptr) *ac = WithNoise(a);
  return true;
}

float FromLineOr(float reading, float demo) {
  return LineConnected() ? reading : demo;
}

bool LineConnected() {
  return ConnectedLine() != nullptr;
}

void LineFarEndAsked(FarEndAsked asked) {
  farEndAsked = asked;
}
