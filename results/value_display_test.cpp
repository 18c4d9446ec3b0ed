/*
 * Drives the value printers on a cleared screen and reads the result back as visible text rows or
 * single pixels. Each case sets the measurement mode and the result fields it needs, prints at
 * known coordinates, and then checks the row strings, the returned measured flag, the cursor
 * position or the ink. Table-driven tests call SetUp again before every case, so each case starts
 * from a blank screen and an empty result.
 */
#include "results/value_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/reset_all.h"
#include "host/screen_text.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/pixel.h"
#include "ui/text.h"

namespace {

class ValueDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    SetNormalColours();
    // Background is colour 15. The pixel checks below count 0 as ink and 15 as background.
    FillRect(0, 0, kLcdWidth, kLcdHeight, 15);
    ResetScreenTextState();
    SetMeasMode(MM_LOOP);
    ClearResults();
  }
  // The visible texts whose row starts at y, left to right, a blank between separate runs,
  // trailing blanks dropped.
  static std::string Row(int y) {
    std::string row;
    for (const VisibleText& t : VisibleTexts()) {
      // Runs on other rows are ignored, so a stacked label such as ΔR over Rl does not appear in
      // its base row.
      if (t.y != y) continue;
      if (!row.empty()) row += ' ';
      row += t.text;
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
  }
};

// Passed as a limit, NoValue switches that limit off.
constexpr float kNone = kNoLimit;

TEST_F(ValueDisplayTest, VoltagesRoundClipAndDash) {
  struct Case {
    const char* what;
    float value, lower, upper;
    int32_t style;
    const char* row;
  } cases[] = {
      {"small voltage becomes zero", 0.3f, kNone, kNone, 0, "Rl = 0.0V"},
      {"style 8 keeps a small voltage", 0.3f, kNone, kNone, 8, "Rl = 0.3V"},
      {"above the upper limit", 600, kNone, 500, 0, "Rl > 500V"},
      {"within 10 % above the limit", 540, kNone, 500, 0, "Rl = 540V"},
      {"below the lower limit, style 1", 0.8f, 1, 350, 1, "Rl < 1.0V"},
      {"negative voltage", -50, kNone, 500, 9, "Rl = -50.0V"},
      {"missing voltage", NoValue, 1, 500, 0, "Rl ="},
  };
  for (const Case& c : cases) {
    SetUp();
    PutLabel(100, 50, TX_RL);
    PutVoltage(c.value, c.lower, c.upper, c.style);
    EXPECT_EQ(Row(50), c.row) << c.what;
  }
}

TEST_F(ValueDisplayTest, StyleZeroBelowTheLowerLimitDrawsOnlyTheDash) {
  PutLabel(100, 50, TX_RL);
  PutVoltage(0.8f, 1, 350, 0);
  EXPECT_EQ(Row(50), "Rl =");
  // The cursor starts at 101, where the label left it, and the dash moves it 25 pixels.
  EXPECT_EQ(textState.cursorX, 101u + 25u);
  int ink = 0;
  // Row 55 is the dash's row, 5 pixels under the text top. Exactly its 15 pixels, 106 to 120, must
  // be ink.
  for (int x = 101; x < kLcdWidth; ++x) ink += GetPixel(x, 55) == 0;
  EXPECT_EQ(ink, 15);
  for (int x = 106; x < 121; ++x) EXPECT_EQ(GetPixel(x, 55), 0) << x;
}

TEST_F(ValueDisplayTest, LimitedValuesShowTheRelationAndReturnWhetherMeasured) {
  struct Case {
    const char* what;
    float value, lower, upper;
    int32_t digits;
    const char* row;
    int32_t result;
  } cases[] = {
      {"above the upper limit", 2e9f, 1e4f, 3e8f, 3, "Rl > 300MΩ", 0},
      {"below the lower limit", 5e3f, 1e4f, 3e8f, 3, "Rl < 10.0kΩ", 0},
      {"within the limits", 1.23e8f, 1e4f, 1e9f, 3, "Rl = 123MΩ", 1},
      {"two significant digits", 150, 1, 1e4f, 2, "Rl = 0.15kΩ", 1},
      {"missing", NoValue, 1, 1e4f, 3, "Rl =", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    PutLabel(100, 50, TX_RL);
    EXPECT_EQ(PutLimitedValue(c.value, TX_UNIT_OHM, c.lower, c.upper, c.digits), c.result)
        << c.what;
    EXPECT_EQ(Row(50), c.row) << c.what;
  }
}

// "<" and ">" are narrower than "=" in some fonts: between the sign and the value only background
// may stay, in every font.
TEST_F(ValueDisplayTest, RelationSignLeavesNothingOfTheEquals) {
  struct Case {
    float value;
    char sign;
  } cases[] = {{2e9f, '>'}, {5e3f, '<'}};
  for (int32_t font = 0; font <= 3; ++font) {
    for (const Case& c : cases) {
      SetUp();
      SelectFont(font);
      PutLabel(100, 50, TX_RL);
      // The "=" started here, and the "<" or ">" must start at the same x.
      const int32_t sign = 100 - CharWidth('=') - 1;
      EXPECT_EQ(PutLimitedValue(c.value, TX_UNIT_OHM, 1e4f, 3e8f, 3), 0);
      const int32_t value = sign + CharWidth(static_cast<uint8_t>(c.sign)) + 2;
      // Only the 2-pixel gap between the sign and the value is checked, in every font from 0 to 3.
      for (int32_t x = sign + CharWidth(static_cast<uint8_t>(c.sign)); x < value; ++x)
        for (int32_t y = 50; y < 50 + FontHeight(); ++y)
          EXPECT_EQ(GetPixel(x, y), 15)
              << "font " << font << " '" << c.sign << "' at " << x << "," << y;
    }
  }
  SelectFont(2);
}

TEST_F(ValueDisplayTest, SmallValuesAreNeverClipped) {
  struct Case {
    float value;
    const char* row;
    int32_t result;
  } cases[] = {
      {0.25f, "Rl = 0.250 Ω", 1},
      {-0.5f, "Rl = -0.500 Ω", 1},
      {160, "Rl = 160.0 Ω", 1},
      {2e4f, "Rl > 10.00kΩ", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    PutLabel(100, 50, TX_RL);
    EXPECT_EQ(PutSmallValue(c.value, TX_UNIT_OHM, 1, 10000, 4), c.result) << c.value;
    EXPECT_EQ(Row(50), c.row) << c.value;
  }
}

TEST_F(ValueDisplayTest, LabelEndsBeforeTheValueColumn) {
  PutLabel(100, 50, TX_RL);
  EXPECT_EQ(textState.cursorX, 101u);
  const std::vector<VisibleText> texts = VisibleTexts();
  ASSERT_EQ(texts.size(), 2u);
  // The label must end 2 pixels before the "=", and the "=" must end 1 pixel before x.
  EXPECT_EQ(texts[0].x + texts[0].width, 100 - CharWidth('=') - 3);
  EXPECT_EQ(texts[1].x, 100 - CharWidth('=') - 1);
}

TEST_F(ValueDisplayTest, LxLShowsErrorForMissingOrNegativeValues) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{-0.01f, "ERROR"}, {NoValue, "ERROR"}, {0.4567f, "0.4567"}};
  for (const Case& c : cases) {
    SetUp();
    PutLxL(150, 60, c.value);
    EXPECT_EQ(Row(60), std::string("Lx/L = ") + c.text);
    // Font 3 is used for the line, yet font 2 must be selected afterwards in every case.
    EXPECT_EQ(textState.font, 2);
  }
}

TEST_F(ValueDisplayTest, DistanceFormsByMagnitude) {
  struct Case {
    float metres;
    const char* text;
  } cases[] = {{1234.4f, " 1234 m"}, {456.7f, "456.7 m"}, {12.34f, " 12.3 m"}, {NoValue, ""}};
  for (const Case& c : cases) {
    SetUp();
    SetCursor(10, 30);
    PutDistance(c.metres);
    EXPECT_EQ(Row(30), c.text) << c.metres;
  }
}

TEST_F(ValueDisplayTest, ResistancesGoPerKilometreWhenTheLengthIsKnown) {
  MrSetFloat(MR_RL, 160);
  MrSetFloat(MR_RA, 80);
  MrSetFloat(MR_RB, 80.5f);
  EXPECT_EQ(PutResistances(), 1);
  EXPECT_EQ(Row(142), "Rl = 160.0 Ω");
  EXPECT_EQ(Row(155), "Ra = 80.00 Ω");
  EXPECT_EQ(Row(167), "Rb = 80.50 Ω");

  SetUp();
  MrSetFloat(MR_RL, 160);
  // A length of 2000 m is 2 km, so Rl 160 Ω prints as 80 Ω/km.
  MrSetFloat(MR_LENGTH, 2000);
  EXPECT_EQ(PutResistances(), 1);
  EXPECT_EQ(Row(142), "Rl = 80.00 Ω/km");
}

TEST_F(ValueDisplayTest, WireResistancesFollowOnlyAMeasuredLoop) {
  MrSetFloat(MR_RL, 2e5f);
  MrSetFloat(MR_RA, 80);
  // 2e5 Ω is clipped to "> 10.00kΩ". The Ra line must then stay blank even though Ra is set.
  EXPECT_EQ(PutResistances(), 0);
  EXPECT_EQ(Row(155), "");
}

// A result without a loop resistance (none measured) still shows the wires it has.
TEST_F(ValueDisplayTest, WireResistancesShowWithoutALoop) {
  MrSetFloat(MR_RA, 80);
  MrSetFloat(MR_RB, 80.5f);
  EXPECT_EQ(PutResistances(), 1);
  EXPECT_EQ(Row(142), "");
  EXPECT_EQ(Row(155), "Ra = 80.00 Ω");
  EXPECT_EQ(Row(167), "Rb = 80.50 Ω");
}

TEST_F(ValueDisplayTest, InsulationClipsAndNamesTheTwoPoleLines) {
  struct Case {
    int16_t variant;
    bool brackets;
  } cases[] = {{0, true}, {1, false}};
  for (const Case& c : cases) {
    SetUp();
    SetMeasMode(MM_INSULATION);
    ClearResults();
    MrSetShort(MR_VARIANT, c.variant);
    MrSetFloat(MR_RISO, 2e9f);
    MrSetFloat(MR_R_AE, 2.5e8f);
    // A Riso of 2 GΩ exceeds 1.1 × 300 MΩ, so the group returns 0 while R_AE at 250 MΩ still
    // prints.
    EXPECT_EQ(PutInsulation(3e8f), 0);
    const std::string riso = Row(142);
    EXPECT_NE(riso.find("> 300MΩ"), std::string::npos) << riso;
    // The 2-pole variant names its lines R_AE and R_BE, the others R_a/bE (R_aE).
    const std::string aE = Row(155);
    EXPECT_NE(aE.find("= 250MΩ"), std::string::npos) << aE;
    EXPECT_EQ(aE.find('(') != std::string::npos, c.brackets) << aE;
  }
}

TEST_F(ValueDisplayTest, RyIsTheRestOfTheFaultyWire) {
  struct Case {
    int16_t mode, faultyWire;
    float ra, rb, rx;
    const char* ry;
  } cases[] = {
      {MM_MURRAY, 1, 80, 90, 30, "Ry = 50.00 Ω"},
      {MM_THREE_POINT, 1, 80, 90, 30, "Ry = 60.00 Ω"},
      {MM_THREE_POINT, 0, 80, 90, 30, "Ry = 50.00 Ω"},
      {MM_MURRAY, 0, 20, 90, 30, "Ry = 0.000 Ω"},
  };
  for (const Case& c : cases) {
    SetUp();
    SetMeasMode(c.mode);
    ClearResults();
    MrSetShort(MR_FAULTY_WIRE, c.faultyWire);
    MrSetFloat(MR_RL, 170);
    MrSetFloat(MR_RA, c.ra);
    MrSetFloat(MR_RB, c.rb);
    MrSetFloat(MR_RX, c.rx);
    MrSetFloat(MR_FAE, 5e9f);
    EXPECT_EQ(PutFaultResistances(), 1);
    EXPECT_EQ(Row(166), c.ry) << c.mode << " " << c.faultyWire;
    // An FAE of 5 GΩ is clipped at 100 MΩ. The last 8 characters of that row carry the sign and
    // value.
    EXPECT_EQ(Row(202).substr(Row(202).size() - 8), "> 100MΩ");
  }
}

TEST_F(ValueDisplayTest, CapacitancesStopAfterAClippedFirstLine) {
  SetMeasMode(MM_C2W);
  ClearResults();
  MrSetFloat(MR_C_AB, 1.015e-7f);
  MrSetFloat(MR_C_AE, 1.5e-7f);
  MrSetFloat(MR_C_BE, 1.5e-7f);
  EXPECT_EQ(PutCapacitances(1), 1);
  EXPECT_EQ(Row(22), "");  // mode 109 has no heading
  EXPECT_EQ(Row(142), "Cm = 101.5nF");
  // A Cm within range lets the CaE line follow.
  EXPECT_NE(Row(166), "");

  SetUp();
  SetMeasMode(MM_C2W_GND);
  ClearResults();
  MrSetFloat(MR_C_AB, 1e-3f);
  MrSetFloat(MR_C_AE, 1.5e-7f);
  EXPECT_EQ(PutCapacitances(2), 0);
  EXPECT_EQ(Row(22), "2 POLE CAPACITANCES");
  // 1 mF is clipped to 20 µF. The measured CaE then gets no line.
  EXPECT_EQ(Row(142), "Cm > 20.00uF");
  EXPECT_EQ(Row(166), "");
}

// The 2-wire test measures only Cm: no "CaE =" and "CbE =" without a value.
TEST_F(ValueDisplayTest, UnmeasuredCapacitancesLeaveTheirLinesOut) {
  SetMeasMode(MM_C2W);
  ClearResults();
  MrSetFloat(MR_C_AB, 1.015e-7f);
  EXPECT_EQ(PutCapacitances(1), 1);
  EXPECT_EQ(Row(142), "Cm = 101.5nF");
  EXPECT_EQ(Row(166), "");
  EXPECT_EQ(Row(190), "");
  SetUp();
  // With no Cm, nothing prints and the result is 0.
  EXPECT_EQ(PutCapacitances(3), 0);
  EXPECT_EQ(Row(142), "");
}

// The survey's columns: each heading at its column's x, the AC lines 2 pixels further right.
TEST_F(ValueDisplayTest, VoltageColumnHeadingsStandAtTheColumn) {
  SetMeasMode(MM_ACDC);
  ClearResults();
  MrSetFloat(MR_VDC_AB, -1.0f);
  // 0.5 V on AC is under 0.9 × 1 V, so the AC top row shows "<" instead of "="; the "=" positions
  // are therefore taken from row 82.
  MrSetFloat(MR_VAC_AB, 0.5f);
  PutDcVoltages(80, 70, 2, 1);
  PutAcVoltages(180, 70, 2, 1);
  int32_t dcEquals = -1, acEquals = -1;
  bool dc = false, ac = false;
  for (const VisibleText& t : VisibleTexts()) {
    // The headings stand 14 pixels above the first row, at 70 − 14 = 56.
    if (t.y == 56 && t.text == "DC") dc = t.x == 80;
    if (t.y == 56 && t.text == "AC") ac = t.x == 180;
    // The DC column's "=" lies left of x = 130, and the AC column's lies right of it.
    if (t.y == 82 && t.text == "=") (t.x < 130 ? dcEquals : acEquals) = t.x;
  }
  EXPECT_TRUE(dc);
  EXPECT_TRUE(ac);
  EXPECT_EQ(acEquals - 180, dcEquals - 80 + 2);
}

TEST_F(ValueDisplayTest, DisturbingVoltagesShowOnlyMeasuredBlocks) {
  MrSetFloat(MR_VDC_AB, 12);
  EXPECT_TRUE(IsNoValue(MrFloat(MR_VAC_AB)));
  PutDisturbingVoltages(1);
  EXPECT_NE(Row(143).find("DC"), std::string::npos);
  EXPECT_NE(Row(143).find("12.0V"), std::string::npos);
  EXPECT_EQ(Row(185), "");
}

TEST_F(ValueDisplayTest, RelativeDifferenceNeedsALoopResistance) {
  MrSetFloat(MR_RL, 100);
  PutRelDifference(20, 100, 1);
  // 2 × 1 / 100 × 100 = 2.0. ΔR and Rl sit on other rows, so only "2 =" and the value share row
  // 100.
  EXPECT_EQ(Row(100), "2 =2.0%");
  SetUp();
  // A zero loop resistance leaves the value blank instead of dividing by it.
  MrSetFloat(MR_RL, 0);
  PutRelDifference(20, 100, 1);
  EXPECT_EQ(Row(100), "2 =");
}

}  // namespace
