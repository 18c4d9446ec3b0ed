/*
 * Runs a command with its outputs read from and written to record offsets, for a test's layout of
 * the run area. For example, the loop bridge's slots 210 and 214 receive the first two averages.
 */
#include "measure/run_area.h"

#include "measure/meas_result.h"
#include "measure/meas_runner.h"

int32_t RunIntoRecord(MeasCommand command, const RunSlots& slots) {
  // The runner writes its outputs only after a complete run; until then they hold what the
  // record held.
  float avg[6];
  // Outputs are seeded from the record. A slot at offset 0 gets no pointer, so the runner skips
  // it.
  float last6 = MrFloat(slots.last6);
  int16_t used = MrShort(slots.used);
  int16_t overCount = MrShort(slots.overCount);
  RunOutputs outputs{};
  for (int i = 0; i < 6; ++i) {
    avg[i] = MrFloat(slots.avg[i]);
    if (slots.avg[i] != 0) outputs.avg[i] = &avg[i];
  }
  if (slots.last6 != 0) outputs.last6 = &last6;
  if (slots.used != 0) outputs.used = &used;
  if (slots.overCount != 0) outputs.overCount = &overCount;

  const int32_t r = RunMeasurement(command, outputs);
  // An abort returns before any write-back, so the record keeps what it held.
  if (r < 0) return r;
  for (int i = 0; i < 6; ++i) {
    if (slots.avg[i] != 0) MrSetFloat(slots.avg[i], avg[i]);
  }
  if (slots.last6 != 0) MrSetFloat(slots.last6, last6);
  if (slots.used != 0) MrSetShort(slots.used, used);
  if (slots.overCount != 0) MrSetShort(slots.overCount, overCount);
  return r;
}
