/*
 * Checks the simulated front end on the host fixture. Each reading case sets the mode and the
 * Küpfmüller step marker in the result record, starts a command and compares the answers. Every
 * output is preset to kUntouched, so a value the driver did not write still shows that sentinel.
 * Further tests cover null outputs, stopping and discharging, the pacing of live readings and the
 * mode titles.
 */
#include "measure/meas_driver.h"

#include <gtest/gtest.h>

#include "measure/meas_result.h"
#include "measure/run_layouts.h"
#include "tests/support/host_fixture.h"
#include "ui/catalogue.h"

namespace {

// A sentinel that no table holds, so an output still equal to it was not written.
constexpr float kUntouched = -777.0f;

struct ReadingCase {
  int16_t mode;
  MeasCommand command;
  float marker;  // Küpfmüller step marker
  float expected[3];
};

// Every answer is the nearest single-precision value; kUntouched where the table has no value.
const ReadingCase kReadingCases[] = {
    {MM_LOOP, MC_B_A_HX, 0, {kUntouched, kUntouched, kUntouched}},
    {MM_DMM, MC_VABF, 0, {kUntouched, kUntouched, kUntouched}},
    {MM_RDIFF, MC_E_AB_LX, 0, {1.0f, 1.0f, 1.003f}},
    {MM_RDIFF, MC_E_AB_LD, 0, {0.0f, 0.0f, 0.0f}},
    {MM_RDIFF, MC_B_A_HD, 0, {0.0884898f, 3.71391e-4f, kUntouched}},
    {MM_MURRAY, MC_B_A_HX, 0, {-1.24274e-5f, -2.3468e-9f, kUntouched}},
    {MM_THREE_POINT, MC_E_AB_LD, 0, {69.5446f, 1.23788e-4f, 1.07844e-5f}},
    {MM_MURRAY, MC_E_AB_LX, 0, {-58.5284f, 5.2689e-6f, 4.5472e-7f}},
    {MM_KUEPFMUELLER, MC_E_AB_LX, 0, {-2.6869f, 1.35384e-4f, -1.350661e-4f}},
    {MM_KUEPFMUELLER, MC_B_A_HX, 0, {-6.94973e-5f, 6.39221e-10f, kUntouched}},
    {MM_KUEPFMUELLER, MC_B_A_HX, 20000, {-1.24274e-5f, -2.3468e-9f, kUntouched}},
    {MM_KUEPFMUELLER, MC_B_A_LD, 0.999f, {21.1757f, 2.11473e-4f, kUntouched}},
    {MM_KUEPFMUELLER, MC_B_A_LD, 1.0f, {0.0884898f, 3.71391e-4f, kUntouched}},
    {MM_KUEPFMUELLER, MC_B_A_LX, NoValue, {-1.24274e-5f, -2.3468e-9f, kUntouched}},
    {MM_KUEPFMUELLER, MC_B_A_HD, 20000, {0.0884898f, 3.71391e-4f, kUntouched}},
    {MM_INSULATION, MC_E_AB_LX, 0, {kUntouched, kUntouched, kUntouched}},
};

class DriverTest : public HostFixture {};

TEST_F(DriverTest, TakeReadingAnswersFromTheTableAtOnce) {
  for (const ReadingCase& c : kReadingCases) {
    SetMeasMode(c.mode);
    // Written for every case, so each Küpfmüller case sees its own marker and other modes ignore
    // it.
    MrSetFloat(kKuepfmuellerRunArea.stepMarker, c.marker);
    StartMeasurement(c.command);
    float v[7];
    // Preset so that unwritten outputs stay recognisable: v3 to v6, and any output beyond a row's
    // count.
    for (float& x : v) x = kUntouched;
    EXPECT_EQ(TakeReading(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), RR_VALID);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(v[i], c.expected[i]) << c.mode << " " << c.command << " value " << i;
    }
    for (int i = 3; i < 7; ++i) EXPECT_EQ(v[i], kUntouched);
  }
}

TEST_F(DriverTest, AbsentOutputsAreSkipped) {
  SetMeasMode(MM_RDIFF);
  StartMeasurement(MC_E_AB_LX);
  float v2 = 0;
  // Only v2 is given. Rows are written by position, so value 2 of the MC_E_AB_LX row, 1.003, lands
  // there.
  EXPECT_EQ(TakeReading(nullptr, nullptr, &v2, nullptr, nullptr, nullptr, nullptr), RR_VALID);
  EXPECT_EQ(v2, 1.003f);
}

TEST_F(DriverTest, StopKeepsTheCommandAndDischargeShortsTheLine) {
  SetMeasMode(MM_RDIFF);
  StartMeasurement(MC_E_AB_LX);
  StopMeasurement();
  float v0 = 0;
  TakeReading(&v0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(v0, 1.0f);
  // 300 / 1000 is 0 ms of sleep, yet the command still becomes MC_SABE.
  Discharge(300);
  EXPECT_EQ(driver.command, MC_SABE);
  StartMeasurement(MC_VAB);
  // A duration of 0 only stops, so MC_VAB stays.
  Discharge(0);
  EXPECT_EQ(driver.command, MC_VAB);
}

// On the virtual host every look at the clock lets the next 50 ms timer fire, so consecutive
// polls lie 50 ms apart.
TEST_F(DriverTest, LiveReadingsComeAtMostEvery100ms) {
  SetMeasMode(MM_ACDC);
  StartMeasurement(MC_VAE);
  float dc = 0, ac = 0;
  // Each poll looks at the clock once and so advances 50 ms. The first poll comes 50 ms after the
  // start, short of 100 ms, so dc stays 0.
  EXPECT_EQ(PollLiveReading(&dc, &ac), RR_NOTREADY);  // 50 ms after the start
  EXPECT_EQ(dc, 0);
  EXPECT_EQ(PollLiveReading(&dc, &ac), RR_VALID);  // 100 ms
  EXPECT_EQ(dc, -2.0f);
  EXPECT_EQ(ac, 0.6f);
  EXPECT_EQ(PollLiveReading(&dc, &ac), RR_NOTREADY);  // 50 ms after that reading
  EXPECT_EQ(PollLiveReading(&dc, &ac), RR_VALID);

  // The DMM screens only take the pacing: their values stay as they put them.
  SetMeasMode(MM_DMM);
  StartMeasurement(MC_VABF);
  // Spends one 50 ms step, so the next poll comes 100 ms after the start and is due.
  PollLiveReading(nullptr, nullptr);
  dc = 5, ac = 6;
  EXPECT_EQ(PollLiveReading(&dc, &ac), RR_VALID);
  EXPECT_EQ(dc, 5);
  EXPECT_EQ(ac, 6);
}

TEST_F(DriverTest, TitlesByMode) {
  const struct {
    int32_t mode, title;
  } cases[] = {
      {MM_ACDC, TX_VOLTAGE_MEASUREMENTS},
      {MM_C2W_GND, TX_CAPACITANCE_2_WIRE_AND_GND},
      {MM_THREE_POINT, TX_FAULT_LOCATION_3_POINT_METHOD},
      {MM_DMM, TX_ERROR},
      {0, TX_ERROR},
  };
  for (const auto& c : cases) EXPECT_EQ(MeasModeTitle(c.mode), c.title) << c.mode;
}

}  // namespace
