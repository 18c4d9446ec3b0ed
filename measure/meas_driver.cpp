/*
 * Simulates the measuring front end. StartMeasurement records the command and its start tick in
 * the global driver record. TakeReading then answers at once: it asks LineTakeReading first, and
 * otherwise uses a constant table keyed by the mode in the result record, the command and, for
 * Küpfmüller, the step marker in the run area. PollLiveReading paces live voltage readings by the
 * same start tick. The title and help lookups go through the mode descriptors.
 */
#include "measure/meas_driver.h"

#include "host/clocks.h"
#include "measure/meas_modes.h"
#include "measure/meas_result.h"
#include "measure/run_layouts.h"
#include "measure/virtual_line.h"
#include "ui/catalogue.h"
#include "ui/message_box.h"

// Shared by every function below. ResetDriverState zeroes it, so the command and start tick read 0
// until the first StartMeasurement.
DriverRecord driver;

namespace {

// Which Küpfmüller step a table row answers for (the step marker of the result record).
enum Step : int8_t { kAnyStep, kFirstStep, kLaterStep };

// One table answer. Only the first count values are copied to the outputs; the rest of values
// stays zero.
struct Reading {
  int16_t mode;
  MeasCommand command;
  Step step;
  int8_t count;
  float values[3];
};

// The answers of TakeReading. Each constant is the single-precision value nearest to the decimal.
constexpr Reading kReadings[] = {
    {MM_RDIFF, MC_E_AB_LX, kAnyStep, 3, {1.0f, 1.0f, 1.003f}},
    {MM_RDIFF, MC_E_AB_LD, kAnyStep, 3, {0.0f, 0.0f, 0.0f}},
    {MM_RDIFF, MC_B_A_HX, kAnyStep, 2, {-1.24274e-5f, -2.3468e-9f}},
    {MM_RDIFF, MC_B_A_HD, kAnyStep, 2, {0.0884898f, 3.71391e-4f}},
    {MM_MURRAY, MC_B_A_HX, kAnyStep, 2, {-1.24274e-5f, -2.3468e-9f}},
    {MM_MURRAY, MC_B_A_HD, kAnyStep, 2, {0.0884898f, 3.71391e-4f}},
    {MM_MURRAY, MC_E_AB_LX, kAnyStep, 3, {-58.5284f, 5.2689e-6f, 4.5472e-7f}},
    {MM_MURRAY, MC_E_AB_LD, kAnyStep, 3, {69.5446f, 1.23788e-4f, 1.07844e-5f}},
    {MM_THREE_POINT, MC_B_A_HX, kAnyStep, 2, {-1.24274e-5f, -2.3468e-9f}},
    {MM_THREE_POINT, MC_B_A_HD, kAnyStep, 2, {0.0884898f, 3.71391e-4f}},
    {MM_THREE_POINT, MC_E_AB_LX, kAnyStep, 3, {-58.5284f, 5.2689e-6f, 4.5472e-7f}},
    {MM_THREE_POINT, MC_E_AB_LD, kAnyStep, 3, {69.5446f, 1.23788e-4f, 1.07844e-5f}},
    {MM_KUEPFMUELLER, MC_E_AB_LX, kAnyStep, 3, {-2.6869f, 1.35384e-4f, -1.350661e-4f}},
    {MM_KUEPFMUELLER, MC_E_AB_LD, kAnyStep, 3, {2.4757f, 2.390211e-4f, 1.24437e-4f}},
    {MM_KUEPFMUELLER, MC_B_A_LX, kFirstStep, 2, {-6.94973e-5f, 6.39221e-10f}},
    {MM_KUEPFMUELLER, MC_B_A_HX, kFirstStep, 2, {-6.94973e-5f, 6.39221e-10f}},
    {MM_KUEPFMUELLER, MC_B_A_LD, kFirstStep, 2, {21.1757f, 2.11473e-4f}},
    {MM_KUEPFMUELLER, MC_B_A_HD, kFirstStep, 2, {21.1757f, 2.11473e-4f}},
    {MM_KUEPFMUELLER, MC_B_A_LX, kLaterStep, 2, {-1.24274e-5f, -2.3468e-9f}},
    {MM_KUEPFMUELLER, MC_B_A_HX, kLaterStep, 2, {-1.24274e-5f, -2.3468e-9f}},
    {MM_KUEPFMUELLER, MC_B_A_LD, kLaterStep, 2, {0.0884898f, 3.71391e-4f}},
    {MM_KUEPFMUELLER, MC_B_A_HD, kLaterStep, 2, {0.0884898f, 3.71391e-4f}},
};

// The DC and AC voltages that PollLiveReading gives in MM_ACDC for each wire pair's voltage
// command.
struct LiveReading {
  MeasCommand command;
  float dc, ac;
};
constexpr LiveReading kLiveReadings[] = {
    {MC_VAB, -1.0f, 0.5f},
    {MC_VAE, -2.0f, 0.6f},
    {MC_VBE, -3.0f, 0.7f},
};

// Compares a row's step with the Küpfmüller step marker. A marker of 0.999 picks kFirstStep rows,
// while 1.0 or 20000 picks kLaterStep rows; kAnyStep rows match whatever the marker holds.
bool StepMatches(Step step) {
  if (step == kAnyStep) return true;
  // NoValue and every marker of 1 or more count as a later step.
  bool later = !(MrFloat(kKuepfmuellerRunArea.stepMarker) < 1.0f);
  return later == (step == kLaterStep);
}

}  // namespace

// Only records the command and the tick. The new tick also restarts the wait of PollLiveReading.
void StartMeasurement(MeasCommand command) {
  driver.startTick = GetTicks();
  driver.command = command;
}

// Leaves driver.command as it was, so a TakeReading after a stop still answers for the last
// command.
void StopMeasurement() {}

ReadingResult TakeReading(float* v0, float* v1, float* v2, float* v3, float* v4, float* v5,
                          float* v6) {
  (void)v3, (void)v4, (void)v5, (void)v6;  // no table gives values 3-6
  // Counted even when neither the line nor a table row answers.
  ++driver.readings;
  const int16_t mode = CurrentMeasMode();
  float* const lineOutputs[3] = {v0, v1, v2};
  ReadingResult lineResult = RR_VALID;
  // The line's answer goes before the table. lineResult starts as RR_VALID and is what gets
  // returned in that case.
  if (LineTakeReading(driver.command, mode, lineOutputs, &lineResult)) return lineResult;
  // The first row matching mode, command and step wins. With no match nothing is written and
  // RR_VALID is still returned. Example: MM_KUEPFMUELLER, MC_B_A_LD and marker 0.999 write 21.1757
  // and 2.11473e-4 into v0 and v1, and leave v2 as it was.
  for (const Reading& r : kReadings) {
    if (r.mode != mode || r.command != driver.command || !StepMatches(r.step)) continue;
    float* outputs[3] = {v0, v1, v2};
    for (int i = 0; i < r.count; ++i) {
      if (outputs[i] != nullptr) *outputs[i] = r.values[i];
    }
    break;
  }
  return RR_VALID;
}

ReadingResult PollLiveReading(float* dc, float* ac) {
  // 10 ticks after the start or after the last reading is the 100 ms of the pacing. Earlier polls
  // write nothing and leave the tick alone.
  if (GetTicks() < driver.startTick + 10) return RR_NOTREADY;
  if (LineLiveReading(driver.command, dc, ac)) {
    // A connected line answers every voltage command, whichever screen asks.
  } else if (CurrentMeasMode() == MM_ACDC) {
    for (const LiveReading& live : kLiveReadings) {
      if (live.command != driver.command) continue;
      if (dc != nullptr) *dc = live.dc;
      if (ac != nullptr) *ac = live.ac;
    }
  }
  // Every valid reading restarts the wait, so two readings always lie at least 10 ticks apart.
  driver.startTick = GetTicks();
  return RR_VALID;
}

// The wait is duration / 1000 ms by integer division, so 2500 sleeps 2 ms.
void Discharge(int32_t duration) {
  if (duration <= 0) {
    StopMeasurement();
    return;
  }
  // Replaces the command in driver, so a caller that needs its earlier command back has to start
  // it again.
  StartMeasurement(MC_SABE);
  SleepMs(static_cast<uint32_t>(duration / 1000));
  StopMeasurement();
}

int32_t MeasModeTitle(int32_t mode) {
  const MeasModeDescriptor* d = ModeDescriptor(static_cast<int16_t>(mode));
  // TX_ERROR for a mode without a descriptor, such as 0.
  return d != nullptr ? d->title : TX_ERROR;
}

void ShowModeHelp() {
  const MeasModeDescriptor* d = CurrentModeDescriptor();
  if (d == nullptr) return;
  // The two-pole page is used only when the mode has one and the record's variant is 1; otherwise
  // helpPage is shown.
  const bool twoPole = d->twoPoleHelpPage != 0 && MrShort(MR_VARIANT) == 1;
  ShowMessage(0, static_cast<int16_t>(twoPole ? d->twoPoleHelpPage : d->helpPage));
}

void ResetDriverState() {
  // Value-initialization sets every field to zero.
  driver = {};
}
