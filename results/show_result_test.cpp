/*
 * Tests the result screen that ShowResult draws, plus EvaluateResult, DrawTestFrame and
 * RestoreResultSetup, by driving them with key presses scheduled on the host fixture's clock and
 * reading back the text left on the simulated screen. Each test fills the result memory for one
 * measuring mode and schedules presses with Press and checks with CheckAt. It then calls Show,
 * which stays inside ShowResult until a scheduled ESC or another key makes it return. A generation
 * counter, raised after every Show, makes presses and checks scheduled before that call do nothing
 * afterwards. TearDown compares checks scheduled with checks run, so a check whose time never came
 * fails the test.
 */
#include "results/show_result.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cables/cable_library.h"
#include "host/key_input.h"
#include "host/keys.h"
#include "host/screen_text.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/run_layouts.h"
#include "results/result_memory.h"
#include "results/result_setup.h"
#include "results/test_frame.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "tests/support/host_fixture.h"
#include "tests/support/screen_reading.h"
#include "ui/catalogue.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"

namespace {

// The soft-key labels as they stand, F1 to F4, separated by '|'.
std::string SoftKeys() {
  // Each text at or below kSoftKeyY joins the key whose box holds its x, in the order VisibleTexts
  // gives it. A key with no text leaves an empty field, as in "||YES|NO".
  std::string keys[4];
  for (const VisibleText& t : VisibleTexts()) {
    if (t.y < kSoftKeyY) continue;
    for (int n = 0; n < 4; ++n)
      if (t.x >= softKeyBoxes[n].x && t.x < softKeyBoxes[n].x + softKeyBoxes[n].width)
        keys[n] += t.text;
  }
  return keys[0] + "|" + keys[1] + "|" + keys[2] + "|" + keys[3];
}

// Press, CheckAt and the watchdog in Show all capture the generation at scheduling time and
// compare it when they fire, so several Show calls can run in one test.
class ShowResultTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // Turning the save warning off makes the plain ESC that Show schedules leave at once; tests
    // that want the question switch it on themselves.
    ParamTableRebuild(0);
    ParamSet(PAR_SAVE_WARNING, 0);
    // The argument 0 erases without a confirmation page, which no scheduled key could answer.
    ResultsErase(0);
    ClearScreen();
  }
  // Clearing after the mode is set gives every test an empty result of that mode, into which it
  // writes only the values it checks.
  void Result(int16_t mode) {
    SetMeasMode(mode);
    ClearResults();
  }
  // ShowResult with the keys and checks scheduled since the last one, and ESC at time `leave`;
  // fails when it has not returned five seconds later. What one call left scheduled does nothing
  // in the next.
  int32_t Show(int32_t view, uint64_t leave = 20000) {
    // The watchdog below compares against this value, so it stays silent once this call has
    // returned.
    const int g = generation;
    Press(leave, KiEsc);
    // Five seconds after the planned ESC the screen is still open: F3, which answers YES on the
    // question pages these tests use, and ESC are sent six times over to back out of any page
    // stacked on the result screen.
    At(leave + 5000, [this, g] {
      if (g != generation) return;
      timedOut = true;
      for (int i = 0; i < 6; ++i) {
        KeyButtonEvent(KiF3, 1);
        KeyButtonEvent(KiEsc, 1);
      }
    });
    const int32_t r = ShowResult(view);
    // From here on, every callback scheduled for this call finds a different generation and
    // returns without acting.
    ++generation;
    EXPECT_FALSE(timedOut) << "the result screen did not return";
    // Cleared so one timed-out call does not fail the Show calls that follow.
    timedOut = false;
    return r;
  }
  void Press(uint64_t ms, KeyIndex key) {
    const int g = generation;
    At(ms, [this, g, key] {
      if (g == generation) KeyButtonEvent(key, 1);
    });
  }
  // Checks at time ms, counted so that a check that never ran is noticed.
  void CheckAt(uint64_t ms, std::function<void()> check) {
    // Counted when scheduled, not when run, so TearDown notices a check dropped by the generation
    // test as well as one whose time never came.
    ++expected;
    const int g = generation;
    At(ms, [this, g, check] {
      if (g != generation) return;
      check();
      ++checked;
    });
  }
  void TearDown() override {
    // A check scheduled after the last Show of a test, or stranded by an early return, leaves
    // expected above checked.
    EXPECT_EQ(checked, expected) << "a check did not run";
    HostFixture::TearDown();
  }
  int generation = 0;
  bool timedOut = false;
  int expected = 0, checked = 0;
};

TEST_F(ShowResultTest, SaveWarningAsksBeforeAFreshResultIsLeft) {
  // With the warning on, the first ESC asks, F4 (NO) returns to the result screen, and once SAVE
  // has stored the result the next ESC leaves without asking, so Show returns 1 before its own ESC
  // at 5000.
  ParamSet(PAR_SAVE_WARNING, 1);
  Result(MM_LOOP);
  MrSetFloat(MR_RL, 12.0f);
  Press(100, KiEsc);
  CheckAt(200, [] {
    EXPECT_TRUE(OnScreen("Unsaved results will be lost."));
    EXPECT_EQ(SoftKeys(), "||YES|NO");
  });
  Press(300, KiF4);
  CheckAt(400, [] {
    EXPECT_TRUE(OnScreen("LOOP RESISTANCE"));
    EXPECT_EQ(SoftKeys(), "SAVE|TEMP.|LENGTH|C.LIBR.");
  });
  Press(500, KiF1);     // SAVE RESULT
  Press(700, KiEnter);  // the name as it stands
  CheckAt(3000, [] { EXPECT_TRUE(OnScreen("LOOP RESISTANCE")); });
  Press(3100, KiEsc);  // saved: leaves at once
  EXPECT_EQ(Show(RV_FRESH, 5000), 1);
  EXPECT_EQ(resultMemory.directory.count, 1);
}

TEST_F(ShowResultTest, StartStopAsksOrMeasuresAgain) {
  ParamSet(PAR_SAVE_WARNING, 1);
  Result(MM_LOOP);
  Press(100, KiStartStop);
  Press(300, KiF3);  // YES: measure again
  EXPECT_EQ(Show(RV_FRESH), KeyStartStop);

  // With the warning off START/STOP returns KeyStartStop straight away with no question; the third
  // call shows that plain ESC returns 1.
  ParamSet(PAR_SAVE_WARNING, 0);
  Press(100, KiStartStop);
  CheckAt(50, [] { EXPECT_FALSE(OnScreen("Continue?")); });
  EXPECT_EQ(Show(RV_FRESH), KeyStartStop);
  Press(100, KiEsc);
  EXPECT_EQ(Show(RV_FRESH), 1);
}

TEST_F(ShowResultTest, PowerKeyLeavesTheDiscardQuestion) {
  // POWER on the discard question ends the screen just as ESC does, returning 1.
  ParamSet(PAR_SAVE_WARNING, 1);
  Result(MM_LOOP);
  Press(100, KiEsc);
  Press(300, KiPower);
  EXPECT_EQ(Show(RV_FRESH), 1);
}

TEST_F(ShowResultTest, AWireVoltageAbove150VoltIsNotShown) {
  // Of the two wire voltages, the 200 V one is replaced by NoValue in the result memory and not
  // drawn, while -20 V is kept as stored.
  Result(MM_LOOP);
  MrSetFloat(MR_RL, 12.0f);
  MrSetFloat(MR_V_AE2, 200.0f);
  MrSetFloat(MR_V_BE2, -20.0f);
  CheckAt(100, [] {
    EXPECT_FALSE(OnScreen("200"));
    EXPECT_TRUE(OnScreen("-20"));
  });
  Show(RV_FRESH, 200);
  EXPECT_TRUE(IsNoValue(MrFloat(MR_V_AE2)));
  EXPECT_EQ(MrFloat(MR_V_BE2), -20.0f);
}

// An empty length entry removes the LENGTH line and brings TEMP. back.
TEST_F(ShowResultTest, AnEmptyLengthBringsTemperatureBack) {
  // The same path is run in the four resistance modes; each pass starts again from time 0 because
  // the previous Show raised the generation.
  for (int16_t mode : {MM_LOOP, MM_MURRAY, MM_KUEPFMUELLER, MM_THREE_POINT}) {
    SCOPED_TRACE(mode);
    Result(mode);
    MrSetFloat(MR_RL, 4.0f);
    MrSetFloat(MR_LXL, 0.16f);
    MrSetFloat(MR_LENGTH, 1000.0f);
    const uint64_t t = 0;
    CheckAt(t + 100, [] {
      EXPECT_TRUE(OnScreen("LENGTH"));
      EXPECT_TRUE(OnScreen("1000"));
      // While a length is set the TEMP. key is blank; the length entry on F3 is what can remove
      // it.
      EXPECT_EQ(SoftKeys(), "SAVE||LENGTH|C.LIBR.");
    });
    Press(t + 200, KiF3);
    Press(t + 400, KiEnter);  // nothing typed
    CheckAt(t + 600, [] {
      EXPECT_FALSE(OnScreen("1000"));
      EXPECT_TRUE(OnScreen("TEMP."));
      EXPECT_EQ(SoftKeys(), "SAVE|TEMP.|LENGTH|C.LIBR.");
    });
    Show(RV_FRESH, 800);
    EXPECT_TRUE(IsNoValue(MrFloat(MR_LENGTH)));
  }
}

// TEMP. edits the cable temperature in place; the editor's field leaves "°C" whole beside it.
TEST_F(ShowResultTest, TheTemperatureEditorLeavesTheUnitWhole) {
  // F2 opens the temperature editor; "°C" must be on screen before, during and after it.
  Result(MM_LOOP);
  MrSetFloat(MR_RL, 12.0f);
  CheckAt(100, [] { EXPECT_TRUE(OnScreen("°C")); });
  Press(200, KiF2);
  CheckAt(400, [] { EXPECT_TRUE(OnScreen("°C")); });
  Press(500, KiEsc);  // leaves the editor, the temperature as it was
  CheckAt(700, [] {
    EXPECT_TRUE(OnScreen("TEMP."));
    EXPECT_TRUE(OnScreen("°C"));
  });
  Show(RV_FRESH, 900);
}

TEST_F(ShowResultTest, TheLengthEntryStoresTheNumberTyped) {
  // The keypad of the length entry sends digits on the soft keys: F1 then F2 types "12", which
  // ENTER stores as 12 m in MR_LENGTH.
  Result(MM_C2W);
  MrSetFloat(MR_C_AB, 50e-9f);
  Press(100, KiF3);
  Press(300, KiF1);  // "1" on the keypad
  Press(400, KiF2);  // "2"
  Press(600, KiEnter);
  CheckAt(800, [] { EXPECT_TRUE(OnScreen("LENGTH")); });
  Show(RV_FRESH, 1000);
  EXPECT_EQ(MrFloat(MR_LENGTH), 12.0f);
}

TEST_F(ShowResultTest, SmallBalanceCapacitanceShowsNoRatio) {
  // C_BE at 300 pF is below 500 pF, so that side shows "<500pF", the 40 nF side shows "40.00n",
  // and no ratio, relation, percentage or key other than SAVE appears.
  Result(MM_CBALANCE);
  MrSetFloat(MR_C_AE, 40e-9f);
  MrSetFloat(MR_C_BE, 300e-12f);
  MrSetFloat(MR_CRATIO, 0.5f);
  MrSetFloat(MR_DC, 1e-9f);
  MrSetFloat(MR_BAL, 3.0f);
  CheckAt(100, [] {
    EXPECT_TRUE(OnScreen("<500pF"));
    EXPECT_TRUE(OnScreen("40.00n"));
    EXPECT_FALSE(OnScreen("Lx/L"));
    EXPECT_FALSE(OnScreen(">"));
    EXPECT_FALSE(OnScreen("%"));
    EXPECT_EQ(SoftKeys(), "SAVE|||");
  });
  Show(RV_FRESH, 200);
}

TEST_F(ShowResultTest, BalanceShowsRatioRelationAndDifferences) {
  // With both capacitances above 500 pF the ratio 0.8000, the relation sign and the balance 20.0%
  // are all drawn.
  Result(MM_CBALANCE);
  MrSetFloat(MR_C_AE, 40e-9f);
  MrSetFloat(MR_C_BE, 50e-9f);
  MrSetFloat(MR_CRATIO, 0.8f);
  MrSetFloat(MR_DC, 10e-9f);
  MrSetFloat(MR_BAL, 20.0f);
  CheckAt(100, [] {
    EXPECT_TRUE(OnScreen("0.8000"));
    EXPECT_TRUE(OnScreen(">"));
    EXPECT_TRUE(OnScreen("20.0%"));
  });
  Show(RV_FRESH, 200);
}

TEST_F(ShowResultTest, InterruptionWithSmallCapacitanceShowsOnlyTheCapacitances) {
  // The first pass has one capacitance below 500 pF and shows only the capacitances. In the
  // second, with the faulty-wire flag set, DTF is the ratio times the length: 0.75 × 2000 = 1500.
  Result(MM_INTERRUPTION);
  MrSetFloat(MR_C_AE, 300e-12f);
  MrSetFloat(MR_C_BE, 120e-9f);
  MrSetFloat(MR_CRATIO, 0.75f);
  MrSetFloat(MR_LENGTH, 2000.0f);
  CheckAt(100, [] {
    EXPECT_TRUE(OnScreen("<500pF"));
    EXPECT_FALSE(OnScreen("Lx/L"));
    EXPECT_FALSE(OnScreen("FAULTY WIRE"));
    EXPECT_FALSE(OnScreen("DTF"));
  });
  Show(RV_FRESH, 200);
  Result(MM_INTERRUPTION);
  MrSetFloat(MR_C_AE, 160e-9f);
  MrSetFloat(MR_C_BE, 120e-9f);
  MrSetFloat(MR_CRATIO, 0.75f);
  MrSetShort(MR_FAULTY_WIRE, 1);
  MrSetFloat(MR_LENGTH, 2000.0f);
  CheckAt(100, [] {
    EXPECT_TRUE(OnScreen("0.7500"));
    EXPECT_TRUE(OnScreen("1500"));  // DTF
  });
  Show(RV_FRESH, 200);
}

TEST_F(ShowResultTest, RecalledResultOffersSetupAndTheSectionsOfAMultiSectionCable) {
  // A recalled result offers SETUP on F1. C.LIBR. appears on F4 only once MR_CABLE_KIND is 1, and
  // START/STOP is ignored, so the ratio stays on screen.
  Result(MM_MURRAY);
  MrSetFloat(MR_LXL, 0.16f);
  CheckAt(100, [] { EXPECT_EQ(SoftKeys(), "SETUP|||"); });
  Show(RV_RECALLED, 200);
  MrSetShort(MR_CABLE_KIND, 1);
  CheckAt(100, [] { EXPECT_EQ(SoftKeys(), "SETUP|||C.LIBR."); });
  Press(200, KiStartStop);  // no new measurement from a recalled result
  CheckAt(400, [] { EXPECT_TRUE(OnScreen("0.1600")); });
  Show(RV_RECALLED, 500);
}

TEST_F(ShowResultTest, TheDisturbingVoltageNoticeComesOncePerCall) {
  // The overdriven flag brings up the notice first (seen at 1000). By 2500 only the OVERDRIVEN
  // mark is left, and coming back from the help page does not bring the notice back.
  Result(MM_LOOP);
  MrSetShort(MR_FLAGS, MRF_OVERDRIVEN);
  CheckAt(1000, [] { EXPECT_TRUE(OnScreen("DISTURBING VOLTAGE ON THE LINE")); });
  CheckAt(2500, [] {
    EXPECT_FALSE(OnScreen("DISTURBING VOLTAGE ON THE LINE"));
    EXPECT_TRUE(OnScreen("OVERDRIVEN"));
  });
  Press(2600, KiHelp);
  Press(2800, KiEsc);  // leaves the help page
  CheckAt(3000, [] {
    EXPECT_FALSE(OnScreen("DISTURBING VOLTAGE ON THE LINE"));
    EXPECT_TRUE(OnScreen("OVERDRIVEN"));
  });
  Show(RV_FRESH, 3200);
}

TEST_F(ShowResultTest, RedrawAndUnknownModesReturnAtOnce) {
  // RV_REDRAW returns without waiting for a key: 1 for insulation, 0 for AC/DC. An unknown mode
  // returns 0 and draws ERROR.
  Result(MM_INSULATION);
  EXPECT_EQ(ShowResult(RV_REDRAW), 1);
  Result(MM_ACDC);
  EXPECT_EQ(ShowResult(RV_REDRAW), 0);
  EXPECT_EQ(ShowResult(RV_FRESH), 0);
  EXPECT_EQ(SoftKeys().substr(0, 5), "SAVE|");
  Result(999);
  EXPECT_EQ(ShowResult(RV_FRESH), 0);
  EXPECT_TRUE(OnScreen("ERROR"));
}

// One row of the evaluation table: the mode and loop resistance in, the second and third run
// averages of the earth-Ld and earth-Lx areas, and the expected Ra, Rb and dR.
struct Evaluation {
  int16_t mode;
  float rl, ldSecond, ldThird, lxSecond, lxThird;
  float ra, rb, dR;
};

// For MM_LOOP the loop of 10 splits into 5 and 5 and dR keeps NoValue. A negative loop gives 0 in
// both wires.
TEST_F(ShowResultTest, EvaluationSplitsTheLoopIntoItsWires) {
  constexpr Evaluation cases[] = {
      {MM_LOOP, 10.0f, 0, 0, 0, 0, 5.0f, 5.0f, NoValue},
      {MM_LOOP, -10.0f, 0, 0, 0, 0, 0.0f, 0.0f, NoValue},  // negative loop: nothing in the wires
      // k = |(3 - 1) / (5 - 1)| = 0.5: Ra = 12 / 1.5 = 8, Rb = 4
      {MM_RDIFF, 12.0f, 3.0f, 5.0f, 1.0f, 1.0f, 8.0f, 4.0f, 4.0f},
      // no difference between the runs: the loop splits evenly
      {MM_RDIFF, 12.0f, 1.0f, 1.0f, 1.0f, 1.0f, 6.0f, 6.0f, 0.0f},
  };
  for (const Evaluation& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.rl);
    Result(c.mode);
    // Setting dR to NoValue first lets the loop cases show that evaluation leaves it untouched.
    MrSetFloat(MR_DR, NoValue);
    MrSetFloat(MR_RL, c.rl);
    MrSetFloat(kDifferenceRunArea.earthLd.avg[1], c.ldSecond);
    MrSetFloat(kDifferenceRunArea.earthLd.avg[2], c.ldThird);
    MrSetFloat(kDifferenceRunArea.earthLx.avg[1], c.lxSecond);
    MrSetFloat(kDifferenceRunArea.earthLx.avg[2], c.lxThird);
    MrSetFloat(MR_LXL, -0.2f);
    MrSetFloat(MR_R_E, -3.0f);
    EvaluateResult();
    EXPECT_FLOAT_EQ(MrFloat(MR_RA), c.ra);
    EXPECT_FLOAT_EQ(MrFloat(MR_RB), c.rb);
    EXPECT_FLOAT_EQ(MrFloat(MR_DR), c.dR);
    // Only the difference-run mode also writes the difference into its run area.
    if (c.mode == MM_RDIFF) {
      EXPECT_FLOAT_EQ(MrFloat(kDifferenceRunArea.deltaR), c.dR);
    }
    EXPECT_EQ(MrFloat(MR_LXL), 0.0f);
    EXPECT_EQ(MrFloat(MR_R_E), 3.0f);
  }
}

TEST_F(ShowResultTest, EveryFrameHasItsTitleAndTheStartScreenItsPrompt) {
  // Each row names a mode, a picture of its test frame and a text that picture must show.
  struct Frame {
    int16_t mode;
    ModePicture picture;
    const char* text;
  };
  using P = ModePicture;
  constexpr Frame frames[] = {
      {MM_LOOP, P::Start, "JOIN THE FAR ENDINGS OF WIRES"},
      {MM_RDIFF, P::Start, "TOGETHER AND TO THE GND"},
      {MM_INSULATION, P::Start, "B"},
      {MM_INSULATION, P::Result, "INSULATION RESISTANCE"},
      {MM_INSULATION, P::TwoPole, "INSULATION RESISTANCE"},
      {MM_C2W, P::Start, "OPEN THE FAR ENDINGS OF WIRES"},
      {MM_C2W, P::Running, "Cm"},
      {MM_C2W_GND, P::Start, "OPEN THE FAR ENDINGS OF WIRES"},
      {MM_C2W_GND, P::WithShortCircuit, "WITH SHORT CIRCUIT"},
      {MM_C2W_GND, P::TwoPole, "Cm"},
      {MM_C2W_GND, P::Physical, "C"},
      {MM_CBALANCE, P::Start, "OPEN THE FAR ENDINGS OF WIRES"},
      {MM_INTERRUPTION, P::Start, "OPEN THE FAR ENDINGS OF WIRES"},
      {MM_INTERRUPTION, P::Result, "E"},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(testing::Message() << f.mode << " picture " << static_cast<int>(f.picture));
    Result(f.mode);
    DrawTestFrame(f.picture, 40, 40);
    EXPECT_TRUE(OnScreen(f.text));
    // Only the start picture of insulation draws the title; its other pictures are checked by
    // their own text.
    if (f.mode != MM_INSULATION || f.picture == P::Start) {
      // The title's plain beginning (subscript glyphs read differently as screen text).
      EXPECT_TRUE(OnScreen(std::string(CurrentText(MeasModeTitle(f.mode))).substr(0, 12)));
    }
    // The start prompt must appear on the start picture and nowhere else.
    EXPECT_EQ(OnScreen("START THE MEASUREMENT WITH START/STOP"), f.picture == P::Start);
  }
  // With PAR_VRT72 on, the loop start picture names the loop closing device; a mode of 42 draws
  // ERROR.
  ParamSet(PAR_VRT72, 1);
  SetMeasMode(MM_LOOP);
  DrawTestFrame(P::Start);
  EXPECT_TRUE(OnScreen("TO THE LOOP CLOSING DEVICE"));
  SetMeasMode(42);
  DrawTestFrame(ModePicture::Start);
  EXPECT_TRUE(OnScreen("ERROR"));
}

// The rows the settings of a recalled result show: read-only the marked ones, hidden the others.
TEST_F(ShowResultTest, RestoredSetupMarksWhatTheModeUsed) {
  // A case gives the mode and variant, whether a length and a multi-section cable are stored, and
  // the rows that must come out read-only.
  struct Case {
    int16_t mode, variant;
    bool length, multiSection;
    std::vector<int32_t> marked;
  };
  const Case cases[] = {
      {MM_MURRAY,
       1,
       false,
       false,
       {PAR_INPUT_MODE, PAR_AC_DC, PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL,
        PAR_WIRE_RESISTANCE_RL_2, PAR_CABLE_TEMPERATURE}},
      {MM_MURRAY, 0, true, false, {PAR_INPUT_MODE, PAR_AC_DC, PAR_CABLE_LENGTH}},
      {MM_THREE_POINT, 0, true, true, {PAR_INPUT_MODE, PAR_AC_DC, PAR_CABLE_TEMPERATURE}},
      {MM_INSULATION, 0, false, false, {PAR_VOLTAGE, PAR_RANGE}},
      {MM_C2W_GND,
       3,
       false,
       false,
       {PAR_METHOD, PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL,
        PAR_MUTUAL_CAPACITANCE, PAR_WIRE_TO_GND_CAPAC}},
      {MM_INTERRUPTION, 1, true, false, {PAR_METHOD, PAR_CABLE_LENGTH}},
      {MM_CBALANCE, 0, true, false, {}},
  };
  const int32_t rows[] = {PAR_METHOD,
                          PAR_VOLTAGE,
                          PAR_POLARITY,
                          PAR_RANGE,
                          PAR_AC_DC,
                          PAR_INPUT_MODE,
                          PAR_VRT72,
                          PAR_CABLE_TYPE,
                          PAR_WIRE_MATERIAL,
                          PAR_WIRE_CROSS_SECTION,
                          PAR_WIRE_RESISTANCE_RL_2,
                          PAR_MUTUAL_CAPACITANCE,
                          PAR_WIRE_TO_GND_CAPAC,
                          PAR_CABLE_TEMPERATURE,
                          PAR_CABLE_LENGTH};
  // Every row not listed as marked must be hidden, so an empty list, as for MM_CBALANCE, hides all
  // fifteen.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " variant " << c.variant);
    // Rebuilding before each case keeps the groups one case set from carrying into the next.
    ParamTableRebuild(0);
    Result(c.mode);
    MrSetShort(MR_VARIANT, c.variant);
    // A stored length marks PAR_CABLE_LENGTH instead of the cable data for Murray (second case
    // against first); three-point with a multi-section cable marks the temperature.
    if (c.length) MrSetFloat(MR_LENGTH, 500.0f);
    MrSetShort(MR_CABLE_KIND, c.multiSection ? 1 : 0);
    MrSetShort(kInsulationRunArea.volts, 250);
    MrSetShort(kInsulationRunArea.range, kInsulationRange10G);
    RestoreResultSetup();
    for (int32_t id : rows) {
      bool marked = false;
      for (int32_t m : c.marked) marked = marked || m == id;
      EXPECT_EQ(ParamGroupAt(ParamFind(id)), marked ? GRP_READONLY : GRP_HIDDEN) << id;
    }
  }
  // The settings the result recorded.
  EXPECT_EQ(ParamGet(PAR_VRT72), 0);
  Result(MM_KUEPFMUELLER);
  MrSetShort(MR_VARIANT, 1);
  RestoreResultSetup();
  EXPECT_EQ(ParamGet(PAR_AC_DC), TX_AC);
  Result(MM_INSULATION);
  MrSetShort(MR_VARIANT, 1);
  MrSetShort(kInsulationRunArea.volts, 500);
  MrSetShort(kInsulationRunArea.range, kInsulationRange300M);
  RestoreResultSetup();
  EXPECT_EQ(ParamGet(PAR_METHOD), TX_2_POLE);
  EXPECT_EQ(ParamGet(PAR_VOLTAGE), TX_500_V);
  EXPECT_EQ(ParamGet(PAR_RANGE), TX_300_MOHM);
  // A rebuild turns the read-only voltage back into an editable row.
  ParamTableRebuild(0);
  EXPECT_EQ(ParamGroupAt(ParamFind(PAR_VOLTAGE)), GRP_EDIT);
}

// With the length unknown the distance comes from the cable data at the temperature entered: TEMP.
// typed on the result screen re-derives the wire resistance from its 20 °C value, so DTF follows
// it as on a real cable, R(T) = R20 (1 + alpha (T - 20)) with alpha 0.00393 for copper and
// 0.00401 for aluminium. At 20 °C, Rl/2 = 70 ohm over 70 ohm/km puts the far end at 1000 m and
// Lx/L = 0.16 the fault at 160 m.
TEST_F(ShowResultTest, TheDistanceFollowsTheTemperatureEntered) {
  // The number after "=" in the footer's row y (x 100 on), or -1.
  const auto footerValue = [](int y) {
    // The texts of row y from x 100 on are joined with spaces and the number after the first '='
    // is read. A row with no '=' gives -1, which no expected distance matches.
    std::string row;
    for (const VisibleText& t : VisibleTexts())
      if (t.y == y && t.x >= 100) row += t.text + " ";
    const size_t equals = row.find('=');
    return equals == std::string::npos ? -1.0 : std::atof(row.c_str() + equals + 1);
  };
  const struct {
    const char* name;
    int32_t material;
    double alpha;
  } cases[] = {{"copper", TX_CU, 0.00393}, {"aluminium", TX_AL, 0.00401}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParamSet(PAR_WIRE_MATERIAL, c.material);
    // Cable temperatures are held in tenths of a degree, so 200 is 20.0 °C, where the factor below
    // is 1.
    ParamSet(PAR_CABLE_RESISTANCE_20C, 70000);  // 0.001 ohm/km
    ParamSet(PAR_CABLE_TEMPERATURE, 200);
    UpdateWireResistance();
    Result(MM_MURRAY);
    // Rl = 140 gives Rl/2 = 70, and Rx = 22.4 is 0.16 × 140, matching Lx/L.
    MrSetFloat(MR_RL, 140.0f);
    MrSetFloat(MR_RX, 22.4f);
    MrSetFloat(MR_LXL, 0.16f);
    ClearScreen();
    // Capturing by reference holds because Show runs these checks before this loop pass ends.
    CheckAt(100, [&] {
      EXPECT_NEAR(footerValue(191), 1000.0, 0.5);  // DTS
      EXPECT_NEAR(footerValue(203), 160.0, 0.05);  // DTF
    });
    Press(200, KiF2);  // TEMP.
    Press(300, KiF1);  // "1" on the keypad
    Press(400, KiF2);  // "2"
    Press(500, KiEnter);
    CheckAt(800, [&] {
      // Read back as a signed value in tenths, so a temperature below zero also comes out right.
      const double t = static_cast<int16_t>(ParamGet(PAR_CABLE_TEMPERATURE)) * 0.1;
      EXPECT_NE(t, 20.0) << "the temperature typed was not taken";
      EXPECT_NEAR(footerValue(167), t, 0.05);  // the TEMP. line shows it
      // If the parameter reads 12.0 °C on copper, the factor is 1 + 0.00393 × (−8) = 0.96856. DTF
      // is then 160 / 0.96856 ≈ 165.2 and DFS 840 / 0.96856 ≈ 867.3, where 840 is 1000 − 160.
      const double factor = 1.0 + c.alpha * (t - 20.0);
      EXPECT_NEAR(footerValue(203), 160.0 / factor, 0.1);  // DTF
      EXPECT_NEAR(footerValue(215), 840.0 / factor, 0.1);  // DFS
    });
    Show(RV_FRESH, 1000);
  }
}

}  // namespace
