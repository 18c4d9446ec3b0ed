// With the length unknown, a bridge's distance comes from the cable data entered on the
// instrument at the temperature entered: on a line warmer than 20 °C, the cable's 20 °C
// resistance at the line's own temperature finds the fault where it is, and a wrong temperature
// moves it in proportion, R(T line) / R(T entered), as on a real cable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/line_file/line_file.h"
#include "host/screen_text.h"
#include "measure/bridge_evaluation.h"
#include "measure/line_readings.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "results/cable_footer.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/all_state_reset_fixture.h"
#include "ui/catalogue.h"
#include "ui/screen_frame.h"

namespace {

// The number after "=" in the footer's row y, or -1.
double FooterValue(int y) {
  std::string row;
  for (const VisibleText& t : VisibleTexts())
    if (t.y == y && t.x >= 100) row += t.text + " ";
  const size_t equals = row.find('=');
  return equals == std::string::npos ? -1.0 : std::atof(row.c_str() + equals + 1);
}

double Kept(const LineDescription& l, MeasCommand command) {
  return static_cast<float>(ReadLine(l, command, MM_MURRAY, FarEndAsked::Joined).values[0]);
}

using LineTemperature = AllStateResetFixture;

TEST_F(LineTemperature, MurraysDistanceFollowsTheTemperatureEntered) {
  const struct {
    const char* material;
    int32_t materialText;
    double alpha;
  } conductors[] = {{"Cu", TX_CU, 0.00393}, {"Al", TX_AL, 0.00401}};
  for (const auto& c : conductors) {
    SCOPED_TRACE(c.material);
    // a-E 50 kΩ at 300 m of 1000 m on a line at 35 °C; 18.1 Ω/km at 20 °C.
    const LineFileResult read =
        ReadLineFile(std::string("length_m = 1000\nmaterial = \"") + c.material +
                         "\"\nresistance_ohm_per_km = 18.1\n"
                         "temperature_c = 35\n[[fault]]\n"
                         "kind = \"insulation\"\nbetween = \"a-E\"\n"
                         "ohm = 50000\nat_m = 300\n",
                     "warm.toml");
    ASSERT_TRUE(read.ok) << read.error;
    const BridgeResults r = EvaluateMurray(Kept(read.line, MC_B_A_HD), Kept(read.line, MC_E_AB_LD),
                                           Kept(read.line, MC_E_AB_R | MC_INSULATION_VOLTAGE));
    ParamTableRebuild(0);
    ParamSet(PAR_WIRE_MATERIAL, c.materialText);
    ParamSet(PAR_CABLE_RESISTANCE_20C, 18100);  // 0.001 Ω/km
    for (const int tenths : {350, 200, 0, 400}) {
      SCOPED_TRACE(tenths);
      ParamSet(PAR_CABLE_TEMPERATURE, tenths);
      UpdateWireResistance();  // what entering TEMP. runs
      SetMeasMode(MM_MURRAY);
      ClearResults();
      MrSetFloat(MR_RL, r.rl);
      MrSetFloat(MR_RX, r.rx);
      MrSetFloat(MR_LXL, r.lxl);
      ClearScreen();
      PutCableFooter(FOOTER_RESISTANCE, 1);
      // 1 + alpha (T - 20) for the line's and the entered temperature.
      const double wrong = (1 + c.alpha * 15) / (1 + c.alpha * (tenths * 0.1 - 20));
      EXPECT_NEAR(FooterValue(191), 1000 * wrong, 0.6);  // DTS: the far end
      EXPECT_NEAR(FooterValue(203), 300 * wrong, 0.3);   // DTF
    }
  }
}

}  // namespace
