// The driver and the runner with a virtual line connected: readings, live voltages, noise, the
// line-voltage check, hazard and overdriven runs; and the demonstration values again once the line
// is gone.
#include "measure/virtual_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/clocks.h"
#include "host/key_queue.h"
#include "host/line_description.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "results/result_memory.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/all_state_reset_fixture.h"
#include "tests/support/screen_reading.h"
#include "ui/draw.h"
#include "ui/screen_frame.h"

namespace {

// A 1.5 km pair at 36.6 ohm/km and 12 °C, with DC and AC voltages on each wire; the expected
// values in the tests below are worked from these numbers.
LineDescription ExampleLine() {
  LineDescription l;
  l.lengthM = 1500;
  l.resistanceOhmPerKm = 36.6;
  l.temperatureC = 12;
  l.voltage = {.aDc = 12, .bDc = -48, .aAc = 15, .bAc = 0};
  return l;
}

// Loop resistance of both wires, corrected from 20 °C by 0.00393 per degree: 2 × 36.6 × 1.5 =
// 109.8 ohm, times (1 − 0.03144), gives about 106.35 ohm.
constexpr double kExampleLoop = 2 * 36.6 * 1.5 * (1 + 0.00393 * (12 - 20));

// Each test starts from the reset state, with the parameter table rebuilt, the results erased and
// the screen cleared.
class VirtualLineTest : public AllStateResetFixture {
 protected:
  void SetUp() override {
    AllStateResetFixture::SetUp();
    ParamTableRebuild(0);
    ResultsErase(0);
    ClearScreen();
  }
};

// Sets the mode, starts the command and takes one reading into seven outputs. The outputs are
// pre-set to -1, so an output the driver does not write stays -1. Returns the first output and, if
// asked, the result code.
float Read(int16_t mode, MeasCommand command, ReadingResult* result = nullptr) {
  SetMeasMode(mode);
  StartMeasurement(command);
  float v[7] = {-1, -1, -1, -1, -1, -1, -1};
  const ReadingResult r = TakeReading(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
  if (result != nullptr) *result = r;
  return v[0];
}

TEST_F(VirtualLineTest, TheDriverAnswersFromTheLineAndFromItsTablesAgainWithout) {
  EXPECT_FALSE(LineConnected());
  // With no line, this value comes from the driver's demonstration table, and the same value
  // returns once the line is disconnected.
  EXPECT_EQ(Read(MM_RDIFF, MC_B_A_HD), 0.0884898f);
  ConnectLine(ExampleLine());
  EXPECT_NEAR(Read(MM_RDIFF, MC_B_A_HD), kExampleLoop, 1e-3);
  // The bridge methods read the line too: Murray's loop run is the loop.
  EXPECT_NEAR(Read(MM_MURRAY, MC_B_A_HD), kExampleLoop, 1e-3);
  DisconnectLine();
  EXPECT_EQ(Read(MM_RDIFF, MC_B_A_HD), 0.0884898f);
}

TEST_F(VirtualLineTest, LiveVoltagesOfThePairInEveryMode) {
  ConnectLine(ExampleLine());
  for (int16_t mode : {MM_ACDC, MM_DMM}) {
    SetMeasMode(mode);
    StartMeasurement(MC_VAE);
    SleepMs(100);
    float dc = 0, ac = 0;
    ASSERT_EQ(PollLiveReading(&dc, &ac), RR_VALID);
    // MC_VAE reads wire A against earth, so it gives the line's aDc of 12 and aAc of 15 in both
    // modes.
    EXPECT_EQ(dc, 12.0f);
    EXPECT_EQ(ac, 15.0f);
  }
}

TEST_F(VirtualLineTest, NoiseMovesReadingsWithinItsPercentAndRepeatsWithItsSeed) {
  LineDescription l = ExampleLine();
  l.noisePercent = 2;
  l.noiseSeed = 7;
  // Each series connects the line again, so both start the noise from seed 7; equal series show
  // that the noise repeats with its seed.
  const auto series = [&] {
    ConnectLine(l);
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) values.push_back(Read(MM_LOOP, MC_B_A_HD));
    return values;
  };
  const std::vector<float> first = series(), second = series();
  EXPECT_EQ(first, second);
  float low = first[0], high = first[0];
  for (float v : first) {
    // 2 % of about 106.35 ohm is about 2.13 ohm, plus 1e-3 for float rounding.
    EXPECT_LE(std::fabs(v - kExampleLoop), 0.02 * kExampleLoop + 1e-3);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_GT(high - low, 0.01 * kExampleLoop);  // it does move
}

TEST_F(VirtualLineTest, TheLineVoltageCheckKeepsWhatItReadOnALine) {
  ConnectLine(ExampleLine());
  SetMeasMode(MM_RDIFF);
  ClearResults();
  // The check returns 1 on the line and stores six voltages; the A-B DC value is 12 − (−48) = 60.
  EXPECT_EQ(CheckLineVoltages(), 1);
  const struct {
    int32_t offset;
    float value;
  } fields[] = {{MR_VDC_AB, 60.0f}, {MR_VAC_AB, 15.0f},  {MR_VDC_AE, 12.0f},
                {MR_VAC_AE, 15.0f}, {MR_VDC_BE, -48.0f}, {MR_VAC_BE, 0.0f}};
  for (const auto& f : fields) EXPECT_EQ(MrFloat(f.offset), f.value) << f.offset;
}

TEST_F(VirtualLineTest, AnOpenLoopOverdrivesTheRun) {
  LineDescription l = ExampleLine();
  // An open B wire at 700 m leaves no loop to measure.
  l.faults = {{.kind = FaultKind::Open, .first = LineWire::B, .atM = 700}};
  ConnectLine(l);
  SetMeasMode(MM_LOOP);
  // Cleared first, so the bit checked below can only come from this run.
  runner.overdriven = 0;
  float loop = 0;
  RunOutputs outputs{};
  outputs.avg[0] = &loop;
  // The run returns 2, sets bit 0 of the overdriven flags and still writes a value to the average
  // output.
  EXPECT_EQ(RunMeasurement(MC_B_A_HD, outputs), 2);
  EXPECT_EQ(runner.overdriven & 1, 1);
  EXPECT_GT(loop, 1e9f);
  EXPECT_LT(loop, NoValue);  // over range, not "not measured"
}

TEST_F(VirtualLineTest, AShockVoltageShowsTheHazardPageAndEndsTheRun) {
  LineDescription l = ExampleLine();
  // 400 V AC on wire A makes the run show the hazard page.
  l.voltage.aAc = 400;
  ConnectLine(l);
  SetMeasMode(MM_LOOP);
  // The ESC is queued before the run starts, and the run ends on it with kRunEsc.
  EnqueueKey(KiEsc);
  EXPECT_EQ(RunMeasurement(MC_B_A_HX), kRunEsc);
  EXPECT_TRUE(OnScreen("EXCESSIVE VOLTAGE OR CURRENT ON THE LINE"));
}

TEST_F(VirtualLineTest, ScreensWriteTheReadingOnlyOnALine) {
  // Without a line the demonstration value is written; with one, the reading.
  EXPECT_EQ(FromLineOr(5.0f, 1.234f), 1.234f);
  ConnectLine(ExampleLine());
  EXPECT_EQ(FromLineOr(5.0f, 1.234f), 5.0f);
}

}  // namespace
