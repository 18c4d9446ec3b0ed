/*
 * Tests the cable footer by drawing it and reading the screen back. Each test sets result fields
 * and parameters, calls PutCableFooter, SectionWalk or FaultDistanceMetres, and compares the texts
 * found on the footer's rows. The fixture resets all state, rebuilds the parameter table, starts a
 * Murray result and sets the cable temperature to 20.0 degrees, so the section resistances apply
 * as written. Results carry over between cases in a loop, so each case sets every field it depends
 * on, and clears the screen before it draws.
 */
#include "results/cable_footer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "host/lcd.h"
#include "host/screen_text.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/all_state_reset_fixture.h"
#include "ui/draw.h"
#include "ui/fixed_point.h"
#include "ui/screen_frame.h"

namespace {

// The texts on row y from x 100 on (the footer's area), with runs and blanks between them each
// read as one blank.
std::string Line(int y) {
  // Each text is prefixed with a blank before the whole row is split on whitespace, so texts drawn
  // side by side and any padding compare as single blanks.
  std::string all;
  for (const VisibleText& t : VisibleTexts())
    if (t.y == y && t.x >= 100) all += " " + t.text;
  std::istringstream words(all);
  std::string word, out;
  while (words >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

// Unlike Line, this searches every text on the screen at any position, and a substring match is
// enough.
bool Shown(const std::string& text) {
  for (const VisibleText& t : VisibleTexts())
    if (t.text.find(text) != std::string::npos) return true;
  return false;
}

// Length is in metres (0 means not in use); the resistance is in ohm per kilometre at 20 degrees.
struct Section {
  int16_t length;
  float ohmPerKm;
};

// Writes the same layout cable_footer.cpp reads: records of 26 bytes from MR_CABLE_DATA_LEVEL +
// 12, with the length at offset 0, the material at 20 and the resistance at 22. Records past the
// vector get length 0, so the walk stops after the last section given.
void SetSections(const std::vector<Section>& sections) {
  constexpr int32_t table = MR_CABLE_DATA_LEVEL + 12, bytes = 26;
  for (int i = 0; i < 10; ++i) {
    const Section s = i < static_cast<int>(sections.size()) ? sections[i] : Section{0, 0.0f};
    MrSetShort(table + i * bytes, s.length);
    MrSetShort(table + i * bytes + 20, 0);  // copper
    MrSetFloat(table + i * bytes + 22, s.ohmPerKm);
  }
}

// Each test starts from a fully reset state in Murray mode at 20.0 degrees with a clear screen.
class CableFooter : public AllStateResetFixture {
 protected:
  void SetUp() override {
    AllStateResetFixture::SetUp();
    ParamTableRebuild(0);
    Result(MM_MURRAY);
    ParamSet(PAR_CABLE_TEMPERATURE, 200);  // 20.0 degrees: the sections' own resistance
    ClearScreen();
  }
  // Sets the mode before clearing the results, because the footer's choices (strap resistance,
  // fault distance) depend on CurrentMeasMode.
  static void Result(int16_t mode) {
    SetMeasMode(mode);
    ClearResults();
  }
  static void Murray(float rl, float rx, float lxl) {
    MrSetFloat(MR_RL, rl);
    MrSetFloat(MR_RX, rx);
    MrSetFloat(MR_LXL, lxl);
  }
  // A pixel counts as drawn when its frame byte is 0.
  static bool PixelSet(int x, int y) { return lcd.frame[y * kLcdWidth + x] == 0; }
};

// MR_LENGTH 1000 overrides the parameter's 500 and is written back to it. DTF = 1000 × 0.16 = 160
// and DFS = 1000 − 160 = 840. The known-length path returns before the name and temperature lines,
// so TEMP. never appears.
TEST_F(CableFooter, MurrayWithTheLengthEntered) {
  ParamSet(PAR_CABLE_LENGTH, 500);
  Murray(140.0f, 22.4f, 0.16f);
  MrSetFloat(MR_LENGTH, 1000.0f);
  PutCableFooter(FOOTER_RESISTANCE, 1);
  EXPECT_EQ(Line(143), "LENGTH =");
  EXPECT_EQ(Line(155), "1000 m");
  EXPECT_EQ(Line(203), "DTF = 160 m");
  EXPECT_EQ(Line(215), "DFS = 840 m");
  EXPECT_FALSE(Shown("TEMP."));
  EXPECT_EQ(ParamGet(PAR_CABLE_LENGTH), 1000);
}

// The distance lines by the wire resistance per kilometre: DTS = (Rl/2) / R', DTF and DFS the
// parts of it by Lx/L; with a voltage on the wires the lines move up one row.
TEST_F(CableFooter, DistancesFromTheWireResistance) {
  // Worked numbers: 70000 in 0.001 ohm/km is 0.07 ohm/m, and half of 140 ohm is 70 ohm, giving DTS
  // 1000 m and DTF 1000 × 0.16. Three-point takes Ra (35 ohm, 500 m) for wire a and Rb (70 ohm,
  // 1000 m) for wire b. A voltage in MR_V_AE2 moves DTS up to row 179, and with no Rx only DTS is
  // printed.
  const struct {
    const char* name;
    int16_t mode, faultyWire;
    float rl, ra, rb, rx, lxl, voltage;
    int32_t milliOhmPerKm;
    int dtsY;
    const char *dts, *dtf, *dfs;
  } cases[] = {
      {"Murray at 70 ohm/km", MM_MURRAY, 0, 140, NoValue, NoValue, 22.4f, 0.16f, NoValue, 70000,
       191, "DTS = 1000 m", "DTF = 160.0 m", "DFS = 840.0 m"},
      {"with a voltage", MM_MURRAY, 0, 140, NoValue, NoValue, 22.4f, 0.16f, 3.0f, 70000, 179,
       "DTS = 1000 m", "DTF = 160.0 m", "DFS = 840.0 m"},
      {"short distances", MM_MURRAY, 0, 7, NoValue, NoValue, 1, 0.5f, NoValue, 70000, 191,
       "DTS = 50.0 m", "DTF = 25.0 m", "DFS = 25.0 m"},
      {"3-point, wire a: Ra", MM_THREE_POINT, 0, NoValue, 35, 70, 10, 0.25f, NoValue, 70000, 191,
       "DTS = 500.0 m", "DTF = 125.0 m", "DFS = 375.0 m"},
      {"3-point, wire b: Rb", MM_THREE_POINT, 1, NoValue, 35, 70, 10, 0.25f, NoValue, 70000, 191,
       "DTS = 1000 m", "DTF = 250.0 m", "DFS = 750.0 m"},
      {"no fault: DTS only", MM_LOOP, 0, 140, NoValue, NoValue, NoValue, NoValue, NoValue, 70000,
       191, "DTS = 1000 m", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Result(c.mode);
    ClearScreen();
    MrSetShort(MR_FAULTY_WIRE, c.faultyWire);
    Murray(c.rl, c.rx, c.lxl);
    MrSetFloat(MR_RA, c.ra);
    MrSetFloat(MR_RB, c.rb);
    MrSetFloat(MR_V_AE2, c.voltage);
    ParamSet(PAR_WIRE_RESISTANCE_RL_2, c.milliOhmPerKm);
    PutCableFooter(FOOTER_RESISTANCE, 1);
    EXPECT_EQ(Line(143), "CABLE:");
    // Only the first 12 characters are compared, because the degree unit follows on the same row.
    EXPECT_EQ(Line(167).substr(0, 12), "TEMP. = 20.0");
    EXPECT_EQ(Line(c.dtsY), c.dts);
    EXPECT_EQ(Line(c.dtsY + 12), c.dtf);
    EXPECT_EQ(Line(c.dtsY + 24), c.dfs);
  }
}

// A zero wire resistance puts the far end at no finite distance: DTS stays blank, DTF and DFS get
// the dash.
TEST_F(CableFooter, ZeroWireResistance) {
  // A rate of 0 makes the distance infinite, which does not pass the "below NoValue" test. DTS
  // therefore gets no value, and DTF and DFS get the dash. The dash covers columns 156 to 170 on
  // the row five pixels below the label row, and column 171 stays clear.
  Murray(140.0f, 22.4f, 0.16f);
  ParamSet(PAR_WIRE_RESISTANCE_RL_2, 0);
  PutCableFooter(FOOTER_RESISTANCE, 1);
  EXPECT_EQ(Line(191), "DTS =");
  EXPECT_EQ(Line(203), "DTF =");
  EXPECT_EQ(Line(215), "DFS =");
  for (int y : {203, 215}) {
    EXPECT_TRUE(PixelSet(151 + 5, y + 5)) << y;
    EXPECT_TRUE(PixelSet(151 + 19, y + 5)) << y;
    EXPECT_FALSE(PixelSet(151 + 20, y + 5)) << y;
  }
}

// With show 0 the cable name and temperature are still drawn; only the distance lines are left
// out.
TEST_F(CableFooter, ShowZeroLeavesOutTheDistances) {
  Murray(140.0f, 22.4f, 0.16f);
  ParamSet(PAR_WIRE_RESISTANCE_RL_2, 70000);
  PutCableFooter(FOOTER_RESISTANCE, 0);
  EXPECT_EQ(Line(167).substr(0, 12), "TEMP. = 20.0");
  EXPECT_FALSE(Shown("DTS"));
  EXPECT_FALSE(Shown("DTF"));
}

// The name field holds 8 places: a longer CABLE TYPE shows 7 characters and a point.
TEST_F(CableFooter, CableNameField) {
  // The cross-section is set to NoValue16 so the diameter sign and number do not follow the name.
  // Afterwards 50 (0.01 mm2) is printed as 0.50 after the name field.
  const struct {
    const char *type, *shown;
  } cases[] = {{"ABCDEFGHIJ", "ABCDEFG."}, {"ABCDEFGH", "ABCDEFGH"}, {"TP4", "TP4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ClearScreen();
    std::strcpy(ParamText(PAR_CABLE_TYPE), c.type);
    ParamSet(PAR_WIRE_CROSS_SECTION, NoValue16);
    PutCableFooter(FOOTER_RESISTANCE, 0);
    EXPECT_EQ(Line(155), c.shown);
  }
  ClearScreen();
  ParamSet(PAR_WIRE_CROSS_SECTION, 50);  // 0.50 mm2 follows the 8 places
  PutCableFooter(FOOTER_RESISTANCE, 0);
  EXPECT_NE(Line(155).find("0.50"), std::string::npos) << Line(155);
}

// Two sections of 500 m at 100 ohm/km take 50 ohm each. 30 ohm ends at 300 m in S1, and 55 ohm
// uses S1's 50 ohm, then 5 ohm (50 m) of S2, ending at 550 m. 120 ohm exceeds the cable, so the
// last section takes the remaining 70 ohm: 500 + 700 = 1200 m. 0 ohm gives 0 m in S1.
TEST_F(CableFooter, SectionWalk) {
  SetSections({{500, 100.0f}, {500, 100.0f}});
  const struct {
    float r, metres;
    int32_t section;
  } cases[] = {{30, 300, 1}, {55, 550, 2}, {60, 600, 2}, {120, 1200, 2}, {0, 0, 1}};
  for (const auto& c : cases) {
    int32_t section = -1;
    EXPECT_FLOAT_EQ(SectionWalk(c.r, &section), c.metres) << c.r;
    EXPECT_EQ(section, c.section) << c.r;
  }
  // At another temperature every section's resistance changes: copper at 30 degrees.
  ParamSet(PAR_CABLE_TEMPERATURE, 300);
  int32_t section = 0;
  // At 30 degrees the expectation assumes copper rises by 0.00393 per degree over the 10 degrees
  // above 20. S1 then takes 0.5 km × perKm, and S2 takes the rest of the 60 ohm.
  const float perKm = 100 * (1 + 0.00393f * 10);
  EXPECT_NEAR(SectionWalk(60, &section), 500 + (60 - 0.5f * perKm) / perKm * 1000, 0.01f);
  // Nothing in use: no distance.
  SetSections({});
  // With no section in use the result is NoValue or above, and the section number stays 0.
  EXPECT_GE(SectionWalk(60, &section), NoValue);
  EXPECT_EQ(section, 0);
}

// Without voltages the label and value sit on separate rows. The strap, at 60 ohm (half of 120),
// lies at 600 m in S2, and the fault at 120 ohm lies at 1200 m, printed in engineering form as
// 1.200km. With a voltage the compact form puts both on one row, and Rx 30 ohm lands at 300 m in
// S1.
TEST_F(CableFooter, MultiSectionLines) {
  SetSections({{500, 100.0f}, {500, 100.0f}});
  MrSetShort(MR_CABLE_KIND, 1);
  Murray(120.0f, 120.0f, 0.5f);  // the strap 60 ohm away, the fault at 120 ohm
  PutCableFooter(FOOTER_RESISTANCE, 1);
  EXPECT_EQ(Line(155), "MS CABLE");
  EXPECT_EQ(Line(179), "DTS (S2) =");
  EXPECT_EQ(Line(191), "600.0 m");
  EXPECT_EQ(Line(202), "DTF (S2) =");
  EXPECT_EQ(Line(214), "1.200km");

  ClearScreen();
  MrSetFloat(MR_V_AE2, 5.0f);
  MrSetFloat(MR_RX, 30.0f);
  PutCableFooter(FOOTER_RESISTANCE, 1);
  EXPECT_EQ(Line(179), "DTS/S2=600.0 m");
  EXPECT_EQ(Line(191), "DTF/S1=300.0 m");
}

// With 50 nF/km mutual and 100 nF/km to earth, the rate is 2 × 50 × 100 / (200 − 100) = 100 pF/m.
// 100 nF on sound wire b gives 1000 m and DTF 250 m. For faulty wire 1 the sound wire is a: 50 nF
// gives 500 m and DTF 125 m. The mutual case gives 50 nF / 50 pF/m = 1000 m, shown as 1.000km with
// no second row.
TEST_F(CableFooter, CapacitanceDistances) {
  const struct {
    const char* name;
    int16_t mode;
    int32_t kind;
    float length, cab, cae, cbe, ratio;
    int16_t faultyWire;
    int y1;
    const char *first, *second;
  } cases[] = {
      {"interruption, L 2000 m", MM_INTERRUPTION, FOOTER_INTERRUPTION, 2000, NoValue, NoValue,
       NoValue, 0.25f, 0, 191, "DTF = 500 m", "DFS = 1500 m"},
      {"interruption, sound wire b", MM_INTERRUPTION, FOOTER_INTERRUPTION, NoValue, NoValue,
       NoValue, 100e-9f, 0.25f, 0, 191, "DTS = 1000 m", "DTF = 250 m"},
      {"interruption, sound wire a", MM_INTERRUPTION, FOOTER_INTERRUPTION, NoValue, NoValue, 50e-9f,
       100e-9f, 0.25f, 1, 191, "DTS = 500 m", "DTF = 125 m"},
      {"mutual capacitance", MM_C2W, FOOTER_MUTUAL_CAPACITANCE, NoValue, 50e-9f, NoValue, NoValue,
       NoValue, 0, 191, "DTS = 1.000km", ""},
  };
  ParamSet(PAR_MUTUAL_CAPACITANCE, 500);  // 50.0 nF/km
  ParamSet(PAR_WIRE_TO_GND_CAPAC, 1000);  // 100.0 nF/km: 100 pF/m to earth
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Result(c.mode);
    ClearScreen();
    MrSetFloat(MR_LENGTH, c.length);
    MrSetFloat(MR_C_AB, c.cab);
    MrSetFloat(MR_C_AE, c.cae);
    MrSetFloat(MR_C_BE, c.cbe);
    MrSetFloat(MR_CRATIO, c.ratio);
    MrSetShort(MR_FAULTY_WIRE, c.faultyWire);
    PutCableFooter(c.kind, 1);
    EXPECT_EQ(Line(c.y1), c.first);
    EXPECT_EQ(Line(c.y1 + 12), c.second);
  }
}

// Without the cable data the capacitance distances stay out; an earth capacitance of four times
// the mutual one or more has no positive capacitance to earth and gives no distance either.
TEST_F(CableFooter, CapacitanceDistancesNeedTheCableData) {
  // The cases are: mutual missing; earth missing; 4 × 25 − 100 = 0; and 4 × 20 − 100 < 0. Each
  // still shows the CABLE: heading.
  const struct {
    int32_t mutual, earth;
  } cases[] = {{NoValue16, 1000}, {500, NoValue16}, {250, 1000}, {200, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mutual << " " << c.earth);
    Result(MM_INTERRUPTION);
    ClearScreen();
    MrSetFloat(MR_C_BE, 100e-9f);
    MrSetFloat(MR_CRATIO, 0.25f);
    ParamSet(PAR_MUTUAL_CAPACITANCE, c.mutual);
    ParamSet(PAR_WIRE_TO_GND_CAPAC, c.earth);
    PutCableFooter(FOOTER_INTERRUPTION, 1);
    EXPECT_EQ(Line(143), "CABLE:");
    EXPECT_FALSE(Shown("DTS"));
  }
}

// These kinds show the entered length and, without one, draw nothing at all, not even the cable
// name.
TEST_F(CableFooter, LengthOnlyKinds) {
  for (int32_t kind : {FOOTER_LENGTH_ONLY, FOOTER_CAPACITANCE_2W_GND}) {
    ClearScreen();
    MrSetFloat(MR_LENGTH, 250.0f);
    PutCableFooter(kind, 1);
    EXPECT_EQ(Line(155), "250 m") << kind;
    ClearScreen();
    MrSetFloat(MR_LENGTH, NoValue);
    PutCableFooter(kind, 1);
    EXPECT_TRUE(VisibleTexts().empty()) << kind;
  }
}

}  // namespace

namespace {

// The distance to the fault a fault-location result shows, as the exercise's reveal takes it.
TEST_F(CableFooter, FaultDistanceIsTheDtfShown) {
  // Each case takes the path its fields allow. Murray with 1000 m gives 1000 × 0.16. Murray from
  // 0.07 ohm/m gives 70 / 0.07 × 0.16. The interruption gives 2000 × 0.25. Without Rx, or in loop
  // mode, the result is NoValue.
  const struct {
    const char* name;
    int16_t mode;
    float length, lxl, rx, ratio;
    int32_t milliOhmPerKm;
    float metres;
  } cases[] = {
      {"Murray, length entered", MM_MURRAY, 1000, 0.16f, 22.4f, NoValue, 70000, 160},
      {"Murray, from 70 ohm/km", MM_MURRAY, NoValue, 0.16f, 22.4f, NoValue, 70000, 160},
      {"Murray without Rx", MM_MURRAY, 1000, 0.16f, NoValue, NoValue, 70000, NoValue},
      {"interruption, length entered", MM_INTERRUPTION, 2000, NoValue, NoValue, 0.25f, 70000, 500},
      {"not a fault location", MM_LOOP, 1000, 0.16f, 22.4f, NoValue, 70000, NoValue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Result(c.mode);
    Murray(140, c.rx, c.lxl);
    MrSetFloat(MR_CRATIO, c.ratio);
    MrSetFloat(MR_LENGTH, c.length);
    ParamSet(PAR_WIRE_RESISTANCE_RL_2, c.milliOhmPerKm);
    if (IsNoValue(c.metres))
      EXPECT_TRUE(IsNoValue(FaultDistanceMetres()));
    else
      EXPECT_NEAR(FaultDistanceMetres(), c.metres, 0.01);
  }
}

}  // namespace
