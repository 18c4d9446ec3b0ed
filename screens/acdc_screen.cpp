/*
 * Runs the AC-DC voltage screen as a three-step loop: draw the screen, take a live reading of the
 * chosen pair and show its caution and scale, then act on one key. The chosen pair is held in a
 * local value that also serves as the scale kind, and kPairs maps it to its command and its result
 * fields. Choosing all pairs hands control to RunSurvey, which measures the three pairs once
 * through MeasureAllPairs and grades them with SurveyVoltageLevel. It then returns the key that
 * ended it. A pair's command is started before ReadPair waits on it, and both returns from the
 * screen go through StopMeasurement.
 */
#include "screens/acdc_screen.h"

#include <cmath>

#include "host/key_queue.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "modes/diagrams.h"
#include "results/result_memory.h"
#include "results/result_save.h"
#include "results/show_result.h"
#include "results/value_display.h"
#include "screens/live_scale.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// The pairs: each is also the command that measures it and the scale kind that shows it.
constexpr int32_t kPairAll = 0;
// One row per single pair: its scale kind, the command StartMeasurement gets, and the
// result-record fields of its DC and AC readings.
struct Pair {
  int32_t pair;
  MeasCommand command;
  int32_t dc, ac;
};
constexpr Pair kPairs[] = {
    {LS_PAIR_AB, MC_VAB, MR_VDC_AB, MR_VAC_AB},
    {LS_PAIR_AE, MC_VAE, MR_VDC_AE, MR_VAC_AE},
    {LS_PAIR_BE, MC_VBE, MR_VDC_BE, MR_VAC_BE},
};

// Any value that is not in the table, kPairAll included, gets the a-b row.
const Pair& PairOf(int32_t pair) {
  for (const Pair& p : kPairs) {
    if (p.pair == pair) return p;
  }
  return kPairs[0];
}

// The two caution lines for each level; a level outside 1 to 3 matches no row.
struct Caution {
  int32_t level, first, second;
};
constexpr Caution kCautions[] = {
    {1, TX_CAUTION_LEVEL_1, TX_DC_100V_OR_AC_70V},
    {2, TX_CAUTION_LEVEL_2, TX_DC_AC_PEAK_VOLTAGE_500V},
    {3, TX_CAUTION_LEVEL_3, TX_DC_500V_OR_AC_350V},
};
constexpr int32_t kCautionWidth = 220, kCautionHeight = 27;
constexpr int32_t kCautionX = 90, kCautionY = 174;
constexpr int32_t kPromptY = 200;

bool Leaves(KeyCode k) {
  return k == KeyEsc || k == KeyPower;
}

void ClearRow(int32_t y) {
  RoleBox(0, y, 320, FontHeight(), 0);
}

void PutTitle() {
  SetCursor(160, 9);
  PutTextCentred(MeasModeTitle(MM_ACDC));
}

// Waits for the next live reading of the pair (keys stay queued) into its two fields.
void ReadPair(const Pair& p) {
  float dc = MrFloat(p.dc), ac = MrFloat(p.ac);
  while (PollLiveReading(&dc, &ac) != RR_VALID) PollKeys();
  MrSetFloat(p.dc, dc);
  MrSetFloat(p.ac, ac);
}

// Clears the result record and the display before drawing; the scale is first drawn with
// LS_PAIR_STATIC, and the pair's own scale follows in the measure step.
void DrawScreen(int32_t pair, bool running) {
  ClearResults();
  ClearScreen();
  SelectFont(2);
  SetNormalColours();
  PutTitle();
  DrawVoltageHeader(pair, 1);
  ShowPromptLine(kPromptY, running ? TX_MEASURING_IN_PROGRESS : TX_START_THE_MEASUREMENT_PROMPT);
  ShowLiveScale(LS_PAIR_STATIC, 0);
  SelectFont(2);
}

// What the survey of all pairs ends with.
enum class SurveyEnd { kLeave, kPairKey };

// The one-shot survey of all three pairs, its caution and SAVE, until ESC or a pair key.
SurveyEnd RunSurvey(KeyCode& key) {
  // Each pass measures all three pairs afresh; HELP and START/STOP break the key loop below and so
  // repeat the survey.
  for (;;) {
    ClearScreen();
    SelectFont(2);
    SetNormalColours();
    DrawVoltageHeader(kPairAll, 1);
    PutTitle();
    ShowPromptLine(kPromptY, TX_MEASURING_IN_PROGRESS);
    ClearResults();
    // The return value is not looked at: a survey cut short by F3 still goes on to the caution and
    // SAVE, showing only the pairs it reached.
    MeasureAllPairs(80, 70, 180, 70);
    const int32_t level = SurveyVoltageLevel();
    if (level != 0) ShowVoltageCaution(kCautionX, kCautionY, level);
    SetSoftKeyText(1, TX_SAVE);
    ShowPromptLine(kPromptY, TX_START_THE_MEASUREMENT_PROMPT);

    for (;;) {
      key = ReadKeyCode();
      if (key == KeyHelp) {
        ShowModeHelp();
        break;
      }
      if (key == KeyStartStop) break;
      // SAVE stores the survey and shows it, then waits for another key here without measuring
      // again.
      if (key == KeyF1) {
        ResultSave(0);
        ShowResult(RV_FRESH);
      } else if (key == KeyF2 || key == KeyF3 || key == KeyF4) {
        return SurveyEnd::kPairKey;
      } else if (Leaves(key)) {
        return SurveyEnd::kLeave;
      }
    }
  }
}

}  // namespace

// DC is taken as its magnitude, AC as it stands, and the checks run from the worst level down.
// With 219 V DC and 200 V AC, level 3 does not apply, and 219 + 1.41 × 200 = 501 is above 500, so
// the level is 2. With 218 V DC the sum is exactly 500, which is not above it, and 218 > 100 gives
// 1.
int32_t VoltageLevel(float dc, float ac) {
  if (IsNoValue(dc)) dc = 0;
  if (IsNoValue(ac)) ac = 0;
  dc = std::fabs(dc);
  if (dc > 500 || ac > 350) return 3;
  if (dc + 1.41f * ac > 500) return 2;
  if (dc > 100 || ac > 70) return 1;
  return 0;
}

void ShowVoltageCaution(int32_t x, int32_t y, int32_t level) {
  // The whole box is cleared first, so a lower level never leaves parts of a higher one behind.
  RoleBox(x, y - 2, kCautionWidth, kCautionHeight, 0);
  for (const Caution& c : kCautions) {
    if (c.level != level) continue;
    SetNormalColours();
    SetCursor(x + kCautionWidth / 2, y);
    PutTextCentred(c.first);
    SetCursor(x + kCautionWidth / 2, y + 12);
    PutTextCentred(c.second);
    RoleFrame(x, y - 2, kCautionWidth, kCautionHeight, 1);
  }
}

// The most dangerous pair decides the caution: a milder one must never hide it.
int32_t SurveyVoltageLevel() {
  int32_t level = 0;
  for (const Pair& p : kPairs) {
    const int32_t l = VoltageLevel(MrFloat(p.dc), MrFloat(p.ac));
    if (l > level) level = l;
  }
  return level;
}

int32_t MeasureAllPairs(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // The columns are drawn once before the first pair and again after each pair, so values appear
  // as each pair is read.
  PutDcVoltages(x1, y1, 2, 1);
  PutAcVoltages(x2, y2, 2, 1);
  for (const Pair& p : kPairs) {
    // A queued key is read here in any case; only F3 stops the survey, and any other key read here
    // has no effect.
    if (PollKeys() && ReadKeyCode() == KeyF3) return KeyF3;
    StartMeasurement(p.command);
    ReadPair(p);
    PutDcVoltages(x1, y1, 0, 1);
    PutAcVoltages(x2, y2, 0, 1);
  }
  if (PollKeys() && ReadKeyCode() == KeyF3) return KeyF3;
  return 0;
}

int AcDcMeasurementScreen(int16_t) {
  SetMeasMode(MM_ACDC);
  int32_t pair = LS_PAIR_AB;
  bool running = true;
  StartMeasurement(PairOf(pair).command);
  // A pair key read in the survey is handled after the screen of a single pair is drawn again.
  bool pending = false;
  KeyCode key = KeyNone;
  enum class Step { kDraw, kMeasure, kKey } step = Step::kDraw;
  for (;;) {
    switch (step) {
      case Step::kDraw:
        DrawScreen(pair, running);
        // After a survey the screen is drawn for kPairAll, and the pair key it returned is handled
        // at once, without a reading.
        step = pending ? Step::kKey : Step::kMeasure;
        pending = false;
        break;

      case Step::kMeasure:
        // While stopped, no reading is taken and no caution is drawn, but the scale is still
        // shown.
        if (running) {
          ReadPair(PairOf(pair));
          ShowVoltageCaution(kCautionX, kCautionY,
                             VoltageLevel(MrFloat(PairOf(pair).dc), MrFloat(PairOf(pair).ac)));
        }
        ShowLiveScale(pair, 1);
        SelectFont(2);
        // With no key waiting, key is KeyNone, which the key step passes over on its way back to
        // measuring.
        key = PollKeys() ? ReadKeyCode() : KeyNone;
        step = Step::kKey;
        break;

      case Step::kKey:
        step = Step::kMeasure;
        if (key == KeyStartStop) {
          ClearRow(kPromptY);
          if (running) {
            StopMeasurement();
            ShowPromptLine(kPromptY, TX_START_THE_MEASUREMENT_PROMPT);
          } else {
            ShowPromptLine(kPromptY, TX_MEASURING_IN_PROGRESS);
            StartMeasurement(PairOf(pair).command);
          }
          running = !running;
        } else if (key == KeyF1) {
          liveScale.wideScale = !liveScale.wideScale;
          step = Step::kDraw;
        } else if (key == KeyHelp) {
          ShowModeHelp();
          step = Step::kDraw;
        } else if (Leaves(key)) {
          StopMeasurement();
          return 0;
        } else if (key == KeyF2 || key == KeyF3 || key == KeyF4) {
          // F2 switches between a-b and a-E, and goes to a-b from any other pair. F3 goes to b-E,
          // or to a-E from b-E or from the survey. F4 starts the survey, and from the survey goes
          // to b-E. A survey ended with F4 therefore lands on b-E.
          if (key == KeyF2) pair = pair == LS_PAIR_AB ? LS_PAIR_AE : LS_PAIR_AB;
          if (key == KeyF3) pair = pair == kPairAll || pair == LS_PAIR_BE ? LS_PAIR_AE : LS_PAIR_BE;
          if (key == KeyF4) pair = pair == kPairAll ? LS_PAIR_BE : kPairAll;
          DrawVoltageHeader(pair, 1);
          // A single pair updates only the header and starts its command, even while stopped, then
          // returns to the measure step without a full redraw.
          if (pair != kPairAll) {
            StartMeasurement(PairOf(pair).command);
            break;
          }
          if (RunSurvey(key) == SurveyEnd::kLeave) {
            StopMeasurement();
            return 0;
          }
          pending = true;
          step = Step::kDraw;
        }
        break;
    }
  }
}
