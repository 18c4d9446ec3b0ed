// The result screen: evaluation of a fresh result, the notice of a disturbing voltage, the
// mode's body with title and warnings, and the keys that save the result, enter the cable
// length and temperature, open the cable library, measure again or leave.
#include "results/show_result.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "cables/cable_library.h"
#include "cables/multi_section.h"
#include "host/clocks.h"
#include "host/key_queue.h"
#include "measure/meas_driver.h"
#include "measure/meas_modes.h"
#include "measure/meas_result.h"
#include "results/result_memory.h"
#include "results/result_save.h"
#include "results/result_setup.h"
#include "results/value_display.h"
#include "settings/param_edit.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/editors.h"
#include "ui/fixed_point.h"
#include "ui/font.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// A voltage to earth above this taken during a resistance run is not shown: the reading is not
// one the instrument can stand by.
constexpr float kLargestWireVoltage = 150.0f;
// Voltages to earth above this count as disturbing.
constexpr float kDisturbingVoltage = 5.0f;

// The cable the evaluation uses goes with the result: its kind and, for the multi-section cable,
// the sections.
void TakeCableIntoResult() {
  MrSetShort(MR_CABLE_KIND, static_cast<int16_t>(cableLibrary.cableSource));
  if (cableLibrary.cableSource == 1) CopySectionsIntoResult();
}

void SetAbsolute(int32_t field) {
  const float v = MrFloat(field);
  if (!IsNoValue(v)) MrSetFloat(field, std::fabs(v));
}

// A live result (the voltage survey) shows its voltages itself; a test's result is spoilt by a
// voltage to earth.
bool Disturbed(const MeasModeDescriptor* mode) {
  if (MrShort(MR_FLAGS) != 0) return true;
  if (mode == nullptr || mode->liveResult) return false;
  for (int32_t field : {MR_VDC_AE, MR_VDC_BE, MR_VAC_AE, MR_VAC_BE}) {
    const float v = MrFloat(field);
    if (!IsNoValue(v) && std::fabs(v) > kDisturbingVoltage) return true;
  }
  return false;
}

void PutCentredAt(int32_t y, int32_t text) {
  SetCursor(160, y);
  PutTextCentred(text);
}

void ShowDisturbingNotice() {
  ClearScreen();
  DrawFrame(30, 98, 260, 30, 0);
  PutCentredAt(100, TX_DISTURBING_VOLTAGE_NOTICE);
  PutCentredAt(115, TX_MAY_BE_INACCURATE);
  SleepMs(2000);
  ClearScreen();
}

// Which soft keys a result offers; 0 for none.
struct ResultKeys {
  int32_t key[4];
};

bool LengthKnown() {
  return !IsNoValue(MrFloat(MR_LENGTH));
}

ResultKeys FreshKeys(const MeasModeDescriptor* mode) {
  ResultKeys keys{{TX_SAVE, 0, 0, 0}};
  if (mode == nullptr) return keys;
  if (mode->freshKeys.temperature && !LengthKnown()) keys.key[1] = TX_TEMP;
  if (mode->freshKeys.length && cableLibrary.cableSource == 0) keys.key[2] = TX_LENGTH;
  if (mode->freshKeys.cableLibrary) keys.key[3] = TX_C_LIBR;
  return keys;
}

ResultKeys RecalledKeys() {
  ResultKeys keys{{TX_SETUP_KEY, 0, 0, 0}};
  if (MrShort(MR_CABLE_KIND) == 1) keys.key[3] = TX_C_LIBR;
  return keys;
}

// The length entry of the LENGTH soft key; an empty entry makes the length unknown.
void EnterLength() {
  FillBox(90, 143, 120, WireVoltagesRecorded() ? 58 : 70, drawState.background);
  SetCursor(120, 143);
  PutText(TX_LENGTH);
  textState.cursorX += 2;
  DrawChar('=');
  SetCursor(171, 155);
  PutText(TX_M);
  const float length = MrFloat(MR_LENGTH);
  const bool known = !IsNoValue(length);
  // The field holds what the editor can give back: a length out of its range starts empty.
  int32_t value = NoValue16;
  if (known && length >= 1.0f && length <= 32000.0f) value = static_cast<int32_t>(length);
  const int32_t entered = EditNumber16(value, 0, 1, 32000, known ? 126 : 125, 155);
  MrSetFloat(MR_LENGTH, entered == NoValue16 ? NoValue : static_cast<float>(entered));
}

// The editor's field is wider than the value it replaces and would cover the "°" of "°C": while
// the temperature is edited, the value shown goes and the unit stands behind the field.
void EditTemperature() {
  constexpr int32_t kX = 150, kY = 167;
  const int position = ParamFind(PAR_CABLE_TEMPERATURE);
  if (position < 0) return;
  const ParamRecord& r = ParamTable[position];
  const int32_t field = FieldWidth(r.low, r.high) * CharWidth('0') + 1;
  char shown[32];
  std::snprintf(shown, sizeof shown, "%5.1f", static_cast<double>(r.value) * 0.1);
  FillBox(kX + 1, kY, TextWidth(shown) + TextIdWidth(TX_DEGREES_C), FontHeight(),
          drawState.background);
  SetCursor(kX + field + 2, kY);
  PutText(TX_DEGREES_C);
  ParamEdit(position, kX, kY, KeyEnter);
}

// Waits for YES or NO; the power key (and its unwind) answers YES.
int32_t AskDiscard() {
  ClearScreen();
  ClearSoftKeys();
  SetSoftKeyText(3, TX_YES);
  SetSoftKeyText(4, TX_NO);
  PutCentredAt(100, TX_UNSAVED_RESULTS_WILL_BE_LOST);
  PutCentredAt(115, TX_CONTINUE);
  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (k == KeyF3 || k == KeyF4) return k;
    if (k == KeyPower) return KeyPower;
  }
}

void DropWildWireVoltages() {
  for (int32_t field : {MR_V_AE2, MR_V_BE2}) {
    const float v = MrFloat(field);
    if (!IsNoValue(v) && std::fabs(v) > kLargestWireVoltage) MrSetFloat(field, NoValue);
  }
}

void PutTitleAndWarnings(const MeasModeDescriptor& mode) {
  if (mode.titleOnResult) {
    SetCursor(160, 9);
    PutTextCentred(mode.title);
  }
  PutWarnings();
}

// The body of the result in the record, without title, warnings and soft keys: 0 for a mode
// that has none ("ERROR" is drawn instead).
int32_t DrawResultBody(const MeasModeDescriptor* mode, int32_t view) {
  SetNormalColours();
  if (mode == nullptr || mode->drawBody == nullptr) {
    SetCursor(160, 9);
    PutTextCentred(TX_ERROR);
    return 0;
  }
  mode->drawBody(view);
  SetNormalColours();
  return 1;
}

}  // namespace

int32_t DrawRecalledResult() {
  const MeasModeDescriptor* mode = CurrentModeDescriptor();
  DropWildWireVoltages();
  SetNormalColours();
  SelectFont(kDefaultFont);
  ClearScreen();
  if (DrawResultBody(mode, RV_RECALLED) == 0) return 0;
  PutTitleAndWarnings(*mode);
  const ResultKeys keys = RecalledKeys();
  for (int n = 0; n < 4; ++n) {
    if (keys.key[n] != 0) SetSoftKeyText(n + 1, static_cast<int16_t>(keys.key[n]));
  }
  return 1;
}

void EvaluateResult() {
  const MeasModeDescriptor* mode = CurrentModeDescriptor();
  if (mode != nullptr && mode->evaluate != nullptr) mode->evaluate();
  const float lxl = MrFloat(MR_LXL);
  if (!IsNoValue(lxl) && lxl < 0) MrSetFloat(MR_LXL, 0);
  for (int32_t field : {MR_RL, MR_RX, MR_RA, MR_RB, MR_R_E}) SetAbsolute(field);
}

void PutWarnings() {
  const MeasModeDescriptor* mode = CurrentModeDescriptor();
  if (MrShort(MR_FLAGS) != 0 && !(mode != nullptr && mode->liveResult)) {
    DrawFrame(2, 121, 100, 17, 0);
    SetCursor(51, 124);
    PutTextCentred(TX_OVERDRIVEN_BOX);
  }
  if (Disturbed(mode)) PutDisturbingVoltages(0);
  const float va = MrFloat(MR_V_AE2), vb = MrFloat(MR_V_BE2);
  if (!IsNoValue(va)) {
    PutLabel(150, 202, TX_V_A_E);
    PutVoltage(va, kNoLimit, 500.0f, 1);
  }
  if (!IsNoValue(vb)) {
    PutLabel(150, 214, TX_V_B_E);
    PutVoltage(vb, kNoLimit, 500.0f, 1);
  }
}

int32_t AskDiscardResult() {
  const int32_t answer = AskDiscard();
  return answer == KeyPower ? KeyF3 : answer;
}

int32_t ShowResult(int32_t view) {
  const MeasModeDescriptor* mode = CurrentModeDescriptor();
  const bool live = mode != nullptr && mode->liveResult;
  if (view == RV_FRESH || view == RV_REDRAW) {
    if (mode != nullptr && mode->faultLocation) {
      TakeCableIntoResult();
    } else {
      cableLibrary.cableSource = 0;
    }
  }
  if (view == RV_FRESH) EvaluateResult();
  DropWildWireVoltages();

  bool saved = false;
  bool noticeShown = false;
  for (;;) {
    SetNormalColours();
    SelectFont(kDefaultFont);
    if (view != RV_REDRAW) ClearScreen();
    if (MrShort(MR_FLAGS) != 0 && view != RV_REDRAW && !noticeShown && !live) {
      ShowDisturbingNotice();
      noticeShown = true;
    }
    if (DrawResultBody(mode, view) == 0) return 0;
    if (view == RV_REDRAW) return live ? 0 : 1;
    PutTitleAndWarnings(*mode);
    if (live && view == RV_FRESH) {
      SetSoftKeyText(1, TX_SAVE);
      return 0;
    }

    const ResultKeys keys = view == RV_FRESH ? FreshKeys(mode) : RecalledKeys();
    for (int n = 0; n < 4; ++n) {
      if (keys.key[n] != 0) SetSoftKeyText(n + 1, static_cast<int16_t>(keys.key[n]));
    }

    // Keys until one asks for a redraw or ends the result.
    bool redraw = false;
    while (!redraw) {
      const KeyCode k = ReadKeyCode();
      const bool fresh = view == RV_FRESH;
      redraw = true;
      switch (k) {
        case KeyHelp:
          ShowModeHelp();
          break;
        case KeyF1:
          if (fresh) {
            if (ResultSave(0) != 0) saved = true;
          } else {
            ShowResultSetup();
          }
          break;
        case KeyF2:
          if (keys.key[1] == 0)
            redraw = false;
          else
            EditTemperature();
          break;
        case KeyF3:
          if (keys.key[2] == 0)
            redraw = false;
          else
            EnterLength();
          break;
        case KeyF4:
          if (keys.key[3] == 0) {
            redraw = false;
          } else if (fresh) {
            CableLibraryFromResult(mode->mode);
            TakeCableIntoResult();
          } else {
            ClearScreen();
            MultiSectionResultView();
            while (ReadKeyCode() != KeyEsc) {
            }
          }
          break;
        case KeyStartStop:
          if (!fresh) {
            redraw = false;
          } else if (saved || ParamGet(PAR_SAVE_WARNING) == 0) {
            return KeyStartStop;
          } else {
            const int32_t answer = AskDiscard();
            if (answer == KeyF3) return KeyStartStop;
            if (answer == KeyPower) return 1;
          }
          break;
        case KeyEsc:
          if (fresh && !saved && ParamGet(PAR_SAVE_WARNING) != 0) {
            const int32_t answer = AskDiscard();
            if (answer != KeyF4) return 1;
          } else {
            return 1;
          }
          break;
        case KeyPower:
          return 1;
        default:
          redraw = false;
          break;
      }
    }
  }
}

int32_t ResultRecall(int32_t i) {
  if (ResultLoad(i) == 0) return 0;
  ShowResult(RV_RECALLED);
  UpdateWireResistance();
  return 1;
}
