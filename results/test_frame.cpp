// The frame of a test: title, connection picture with the names written onto it, and on the
// start screen the instructions and the START line. The result bodies draw the same frames.
#include "measure/diagrams.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/meas_runner.h"
#include "results/show_result.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/page.h"
#include "ui/screen_frame.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

enum : uint8_t { AL_LEFT, AL_RIGHT, AL_CENTRED };

// A name written onto a frame's picture, relative to the frame's (x, y).
struct FrameLabel {
  int32_t text;
  uint8_t align;
  int16_t dx, dy;
};

void PutFrameLabel(const FrameLabel& l, int32_t x, int32_t y) {
  if (l.text == 0) return;
  SetCursor(x + l.dx, y + l.dy);
  if (l.align == AL_LEFT) PutText(l.text);
  if (l.align == AL_RIGHT) PutTextRight(l.text);
  if (l.align == AL_CENTRED) PutTextCentred(l.text);
}

template <int N>
void PutFrameLabels(const FrameLabel (&labels)[N], int32_t x, int32_t y) {
  for (const FrameLabel& l : labels) PutFrameLabel(l, x, y);
}

// The wire letters B, A and E of a picture at dx, on the rows given.
void PutWireLetters(int32_t x, int32_t y, int16_t dx, int16_t top, int16_t middle, int16_t bottom) {
  const FrameLabel letters[] = {
      {TX_LETTER_B, AL_LEFT, dx, top},
      {TX_LETTER_A, AL_LEFT, dx, middle},
      {TX_E, AL_LEFT, dx, bottom},
  };
  PutFrameLabels(letters, x, y);
}

int32_t Column(int32_t x) {
  return x & ~7;
}

// The two centred instruction lines of the capacitance and interruption start screens.
void PutInstructionLines(int32_t first, int32_t second) {
  SetCursor(160, 175);
  PutTextCentred(first);
  SetCursor(160, 187);
  PutTextCentred(second);
}

bool LoopClosingDevice() {
  return ParamGet(PAR_VRT72) != 0;
}

void LoopFrame(int32_t x, int32_t y, int32_t stage) {
  DrawImage(225, x, y);
  DrawInstrumentBox(x + 5, y);
  LabelResistanceWires(x, y, 1);
  if (stage == 1)
    RenderPage(static_cast<int16_t>(LoopClosingDevice() ? TX_JOIN_LOOP_DEVICE_PAGE
                                                        : TX_JOIN_FAR_ENDS_PAGE));
}

void DifferenceFrame(int32_t x, int32_t y, int32_t stage) {
  DrawInstrumentBox(x, y);
  DrawImage(256, Column(x), y);
  PutWireLetters(x, y, 9, -10, 22, 51);
  constexpr FrameLabel names[] = {{TX_RB, AL_LEFT, 76, -12}, {TX_RA, AL_LEFT, 76, 20}};
  PutFrameLabels(names, x, y);
  if (stage == 1)
    RenderPage(static_cast<int16_t>(LoopClosingDevice() ? TX_JOIN_LOOP_DEVICE_PAGE
                                                        : TX_JOIN_FAR_ENDS_GND_PAGE));
}

void InsulationFrame(int32_t x, int32_t y, int32_t stage) {
  if (stage == 1) {
    DrawImage(227, 32, 55);
    DrawInstrumentBox(37, 55);
    PutWireLetters(x, y, -3, 0, 32, 64);
    return;
  }
  if (stage != 2 && stage != 4) return;
  // The result picture carries the test's full name in place of the short title.
  FillBox(0, 9, 320, FontHeight(), drawState.background);
  SetCursor(160, 9);
  PutTextCentred(TX_INSULATION_RESISTANCE_TITLE);
  const bool twoPole = stage == 4;
  DrawImage(twoPole ? 278 : 265, Column(x), y);
  const FrameLabel names[] = {
      {TX_R_ISO, AL_LEFT, 150, 0},
      {twoPole ? TX_TWO_POLE_R_AE : TX_R_WIRE_A_E, AL_RIGHT, 18, 44},
      {twoPole ? TX_TWO_POLE_R_BE : TX_R_WIRE_B_E, AL_LEFT, 270, 44},
  };
  PutFrameLabels(names, x, y);
}

// The three capacitance pictures of a pair (physical, with short circuit, two-pole).
void PairCapacitances(int32_t x, int32_t y, int32_t image, int32_t first, int32_t second) {
  DrawImage(image, x, y);
  const FrameLabel names[] = {
      {TX_CM, AL_CENTRED, 155, 0},
      {first, AL_RIGHT, 18, 42},
      {second, AL_LEFT, 270, 42},
  };
  PutFrameLabels(names, x, y);
}

void MutualFrame(int32_t x, int32_t y, int32_t stage) {
  if (stage == 3) {
    DrawImage(259, x, y);
    FillBox(0, y, 100, 100, drawState.background);
    FillBox(200, y, 100, 100, drawState.background);
    SetCursor(x + 155, y);
    PutTextCentred(TX_CM);
    return;
  }
  DrawInstrumentBox(x, y);
  DrawImage(257, x, y);
  PutWireLetters(x, y, 5, -12, 20, 49);
  SetCursor(x + 78, y + 13);
  PutText(TX_CM);
  if (stage == 1) PutInstructionLines(TX_OPEN_THE_FAR_ENDINGS_OF_WIRES, TX_OPEN_FAR_ENDINGS_LINE_2);
}

void GroundFrame(int32_t x, int32_t y, int32_t stage) {
  switch (stage) {
    case 3:
      PairCapacitances(x, y, 259, TX_C_WIRE_A_E, TX_C_WIRE_B_E);
      FillBox(0, 21, 320, FontHeight(), drawState.background);
      SetCursor(160, 21);
      PutTextCentred(TX_WITH_SHORT_CIRCUIT);
      return;
    case 4:
      PairCapacitances(x, y, 279, TX_TWO_POLE_C_AE, TX_TWO_POLE_C_BE);
      return;
    case 5: {
      DrawImage(280, Column(x + 80), y);
      constexpr FrameLabel names[] = {
          {TX_C_A_B, AL_CENTRED, 145, 8},
          {TX_C_A_E, AL_RIGHT, 106, 46},
          {TX_C_B_E, AL_LEFT, 180, 46},
      };
      PutFrameLabels(names, x, y);
      return;
    }
    default:
      break;
  }
  if (stage == 1) PutInstructionLines(TX_OPEN_THE_FAR_ENDINGS_OF_WIRES, TX_OPEN_FAR_ENDINGS_LINE_2);
  DrawInstrumentBox(x, y);
  DrawImage(258, x, y);
  PutWireLetters(x, y, 5, -10, 22, 51);
  constexpr FrameLabel names[] = {
      {TX_C_A_B, AL_LEFT, 63, 12},
      {TX_C_A_E, AL_LEFT, 49, 43},
      {TX_C_B_E, AL_LEFT, 122, 43},
  };
  PutFrameLabels(names, x, y);
}

void BalanceFrame(int32_t x, int32_t y, int32_t stage) {
  DrawInstrumentBox(x, y);
  DrawImage(260, x, y);
  PutWireLetters(x, y, 5, -11, 21, 50);
  constexpr FrameLabel names[] = {{TX_C_A_E, AL_RIGHT, 74, 42}, {TX_C_B_E, AL_LEFT, 110, 42}};
  PutFrameLabels(names, x, y);
  if (stage == 1) PutInstructionLines(TX_OPEN_THE_FAR_ENDINGS_OF_WIRES, TX_OPEN_FAR_ENDINGS_LINE_2);
}

// flag 1: wire a is the broken one, drawn below.
void InterruptionFrame(int32_t x, int32_t y, int32_t stage, int32_t flag) {
  DrawInstrumentBox(x, y);
  DrawImage(flag == 1 ? 261 : 1261, Column(x), y);
  DrawImage(262, Column(x) + 88, y + 31);
  const int16_t variant = MrShort(MR_VARIANT);
  if (variant != 0) DrawImage(214, x + 163, y + 1);
  const bool a = flag == 1;
  const FrameLabel names[] = {
      {a ? TX_LETTER_B : TX_LETTER_A, AL_LEFT, 5, -11},
      {a ? TX_LETTER_A : TX_LETTER_B, AL_LEFT, 5, 21},
      {a ? TX_C_A_E : TX_C_B_E, AL_RIGHT, 62, 43},
      {a ? TX_C_B_E : TX_C_A_E, AL_LEFT, 129, 43},
      {TX_E, AL_LEFT, 5, 50},
  };
  PutFrameLabels(names, x, y);
  if (stage != 1) return;
  if (variant == 0) {
    PutInstructionLines(TX_OPEN_THE_FAR_ENDINGS_OF_WIRES, TX_OPEN_FAR_ENDINGS_LINE_2);
  } else {
    PutInstructionLines(TX_JOIN_THE_FAR_ENDINGS_OF_WIRES, TX_JOIN_FAR_ENDINGS_LINE_2);
  }
}

}  // namespace

void DrawTestFrame(int32_t mode, int32_t x, int32_t y, int32_t keepScreen, int32_t stage,
                   int32_t flag) {
  if (keepScreen == 0) ClearScreen();
  SetNormalColours();
  SelectFont(kDefaultFont);
  SetCursor(160, 9);
  PutTextCentred(MeasModeTitle(mode));
  switch (mode) {
    case MM_LOOP:
      LoopFrame(x, y, stage);
      break;
    case MM_RDIFF:
      DifferenceFrame(x, y, stage);
      break;
    case MM_INSULATION:
      InsulationFrame(x, y, stage);
      break;
    case MM_C2W:
      MutualFrame(x, y, stage);
      break;
    case MM_C2W_GND:
      GroundFrame(x, y, stage);
      break;
    case MM_CBALANCE:
      BalanceFrame(x, y, stage);
      break;
    case MM_INTERRUPTION:
      InterruptionFrame(x, y, stage, flag);
      break;
    default:
      SetCursor(160, 100);
      PutTextCentred(TX_ERROR);
      return;
  }
  SetNormalColours();
  if (stage == 1) ShowPromptLine(214, TX_START_THE_MEASUREMENT_PROMPT);
}
