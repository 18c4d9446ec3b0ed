/*
 * Draws the connection pictures of the fault-location methods: a stored image per method and
 * stage, with wire letters and the names of resistances, lengths and voltages written at fixed
 * offsets from the picture's point. Labels are DiagramLabel tables put one by one through the text
 * cursor. Which letter sits on the upper or lower wire, and which fault name shows, follow the
 * faulty wire in the measurement result, so that result must be set before a picture is drawn.
 * Each picture clears the screen and puts the title and image, then by stage the instructions, the
 * instrument box and the labels.
 */
#include "measure/diagrams.h"

#include "host/lcd.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/page.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// Alignment codes for DiagramLabel::align. PutDiagramLabel tests each one, so any other value
// writes no text, though a set blank is still drawn.
enum : uint8_t { LA_LEFT, LA_RIGHT, LA_CENTRED };

// A name written onto a picture, relative to the label set's point. A text of 0 is skipped.
struct DiagramLabel {
  int32_t text;
  uint8_t align;
  // Pixel offsets added to the point passed to PutDiagramLabel. They may be negative, as for the
  // letters left of the Küpfmüller picture.
  int16_t dx, dy;
  bool blank;  // one blank character follows (clears what the other wire's letter left)
};

// Moves the cursor to the label's place and writes with the chosen alignment; the blank goes
// wherever the text left the cursor.
void PutDiagramLabel(const DiagramLabel& l, int32_t x, int32_t y) {
  if (l.text == 0) return;
  SetCursor(x + l.dx, y + l.dy);
  if (l.align == LA_LEFT) PutText(l.text);
  if (l.align == LA_RIGHT) PutTextRight(l.text);
  if (l.align == LA_CENTRED) PutTextCentred(l.text);
  if (l.blank) DrawChar(' ');
}

template <int N>
void PutDiagramLabels(const DiagramLabel (&labels)[N], int32_t x, int32_t y) {
  for (const DiagramLabel& l : labels) PutDiagramLabel(l, x, y);
}

bool WireB() {
  return MrShort(MR_FAULTY_WIRE) != 0;
}

// The wire letter on the upper and the lower wire of a two-wire picture: the faulty wire is
// drawn below.
int32_t UpperWire() {
  // With wire b faulty the upper row reads A and the lower reads B; with wire a faulty it is the
  // reverse.
  return WireB() ? TX_LETTER_A : TX_LETTER_B;
}
int32_t LowerWire() {
  return WireB() ? TX_LETTER_B : TX_LETTER_A;
}
int32_t FaultResistance() {
  return WireB() ? TX_F_BE : TX_F_AE;
}
int32_t FaultVoltage() {
  return WireB() ? TX_V_B_E : TX_V_A_E;
}

void PutTitle(int32_t titleY) {
  SetCursor(160, titleY);
  PutTextCentred(MeasModeTitle(CurrentMeasMode()));
}

// The two instruction lines that begin with text first.
void PutInstructions(int32_t first) {
  // Rows 175 and 187 are fixed. The second line's text id is first + 1, so the two texts must be
  // consecutive in the catalogue.
  SetCursor(160, 175);
  PutTextCentred(first);
  SetCursor(160, 187);
  PutTextCentred(first + 1);
}

// Where the instrument's box sits and what it says, by MeasMode. Modes not listed take the first
// row's place.
struct InstrumentBoxPlace {
  int16_t mode;
  int16_t boxDx, boxDy, height;
  int16_t nameDx, nameDy;
  int16_t inputDx, inputDy;  // the input mode line; inputDy 0: none
  bool variant;              // "DC" or "AC" at (x + 25, y + 40)
};
// MM_LOOP's row comes first, so unlisted modes take its place, with no input line and no DC/AC.
constexpr InstrumentBoxPlace kBoxPlaces[] = {
    {MM_LOOP, -14, 0, 80, 18, 12, 0, 0, false},
    {MM_INSULATION, -14, 0, 80, 18, 12, 0, 0, false},
    {MM_RDIFF, -65, -6, 80, -34, 6, -34, 60, false},
    {MM_C2W, -65, -6, 80, -34, 6, 0, 0, false},
    {MM_C2W_GND, -65, -6, 80, -34, 6, 0, 0, false},
    {MM_CBALANCE, -65, -6, 80, -34, 6, -34, 60, false},
    {MM_INTERRUPTION, -65, -6, 80, -34, 6, -34, 60, false},
    {MM_MURRAY, -14, 0, 90, 18, 12, 18, 76, true},
    {MM_KUEPFMUELLER, -14, 0, 90, 18, 12, 18, 76, true},
    {MM_THREE_POINT, -14, 4, 94, 18, 18, 18, 82, true},
};

// A text of the instrument's box, on white cells in the black box. Glyphs put their stroke in
// column 0: a white column before the text keeps the first letter apart from the box ("KORVAN",
// not "<ORVAN").
void PutBoxText(int32_t text, bool centred) {
  // The row is taken before writing, since writing moves the cursor. The text's start is then
  // found from where the cursor ended, less the text's width, which holds for centred and
  // left-aligned text alike.
  const auto y = static_cast<int32_t>(textState.cursorY);
  if (centred)
    PutTextCentred(text);
  else
    PutText(text);
  const int32_t start = static_cast<int32_t>(textState.cursorX) - TextIdWidth(text);
  // A text starting at column 0 gets no extra column, which would fall at −1. The column takes the
  // colour the current background maps to.
  if (start > 0) FillBox(start - 1, y, 1, FontHeight(), TextColourMap[drawState.background]);
}

}  // namespace

// The voltage variants of the pictures are drawn when either the stored a-E or the stored b-E
// voltage holds a value.
bool DiagramWithVoltages() {
  return !IsNoValue(MrFloat(MR_V_AE2)) || !IsNoValue(MrFloat(MR_V_BE2));
}

// tall moves the b, a and E letters 16 pixels further down. withL picks the length names with the
// lower Rx and Ry pair; otherwise the pair without lengths is used. The two fault names are always
// put.
void LabelKupfmuellerBridge(int32_t x, int32_t y, int32_t tall, int32_t withL) {
  const int16_t t = tall != 0 ? 16 : 0;
  const DiagramLabel common[] = {
      {TX_LETTER_B, LA_LEFT, -7, 0, false},
      {TX_LETTER_A, LA_LEFT, -7, static_cast<int16_t>(32 + t), false},
      {TX_E, LA_LEFT, -7, static_cast<int16_t>(61 + t), false},
      {TX_RX, LA_CENTRED, 32, -2, false},
      {TX_RY, LA_CENTRED, 119, -2, false},
  };
  constexpr DiagramLabel withoutLength[] = {
      {TX_RX, LA_CENTRED, 32, 30, false},
      {TX_RY, LA_CENTRED, 119, 30, false},
  };
  constexpr DiagramLabel withLength[] = {
      {TX_L, LA_LEFT, 47, 17, false},      {TX_LX, LA_LEFT, 24, 26, false},
      {TX_LY, LA_LEFT, 104, 26, false},    {TX_RX, LA_CENTRED, 32, 50, false},
      {TX_RY, LA_CENTRED, 127, 50, false},
  };
  constexpr DiagramLabel faults[] = {
      {TX_F_AE, LA_RIGHT, 70, 54, false},
      {TX_F_BE, LA_LEFT, 91, 54, false},
  };
  PutDiagramLabels(common, x, y);
  if (withL != 0) {
    PutDiagramLabels(withLength, x, y);
  } else {
    PutDiagramLabels(withoutLength, x, y);
  }
  PutDiagramLabels(faults, x, y);
}

void LabelKupfmuellerVoltages(int32_t x, int32_t y) {
  constexpr DiagramLabel labels[] = {
      {TX_LETTER_B, LA_LEFT, -9, 0, false}, {TX_LETTER_A, LA_LEFT, -9, 32, false},
      {TX_E, LA_LEFT, -9, 77, false},       {TX_RX, LA_CENTRED, 32, -2, false},
      {TX_RY, LA_CENTRED, 119, -2, false},  {TX_RX, LA_CENTRED, 38, 16, false},
      {TX_RY, LA_CENTRED, 111, 16, false},  {TX_F_AE, LA_RIGHT, 60, 54, false},
      {TX_F_BE, LA_LEFT, 91, 54, false},    {TX_V_A_E, LA_RIGHT, 56, 35, false},
      {TX_V_B_E, LA_LEFT, 98, 35, false},
  };
  PutDiagramLabels(labels, x, y);
}

// Both blank flags fall on the letter B, whichever row it takes: with wire a faulty, B is upper
// and gets the blank; with wire b faulty, B is lower and gets it.
void LabelMurrayBridge(int32_t x, int32_t y, int32_t tall, int32_t withL) {
  const int16_t t = tall != 0 ? 16 : 0;
  const DiagramLabel labels[] = {
      {UpperWire(), LA_LEFT, 61, 0, !WireB()},
      {LowerWire(), LA_LEFT, 61, static_cast<int16_t>(32 + t), WireB()},
      {TX_E, LA_LEFT, 61, static_cast<int16_t>(61 + t), false},
      {TX_RL_2, LA_CENTRED, 135, -2, false},
      {TX_RX, LA_CENTRED, 95, 50, false},
      {TX_RY, LA_CENTRED, 190, 50, false},
      {FaultResistance(), LA_RIGHT, 134, 54, false},
  };
  constexpr DiagramLabel withLength[] = {
      {TX_L, LA_LEFT, 122, 17, false},
      {TX_LX, LA_LEFT, 100, 28, false},
      {TX_LY, LA_LEFT, 164, 28, false},
  };
  PutDiagramLabels(labels, x, y);
  // The length names come only with withL, which DrawMurrayPicture passes in stage 3 when there
  // are no voltages.
  if (withL != 0) PutDiagramLabels(withLength, x, y);
}

void LabelMurrayVoltages(int32_t x, int32_t y) {
  const DiagramLabel labels[] = {
      {UpperWire(), LA_LEFT, 61, 0, false}, {LowerWire(), LA_LEFT, 61, 32, false},
      {TX_E, LA_LEFT, 61, 77, false},       {TX_RL_2, LA_CENTRED, 135, -2, false},
      {TX_RX, LA_CENTRED, 95, 34, false},   {FaultVoltage(), LA_RIGHT, 138, 36, false},
      {TX_RY, LA_CENTRED, 190, 34, false},  {FaultResistance(), LA_RIGHT, 144, 54, false},
  };
  PutDiagramLabels(labels, x, y);
}

// kind 1 is the starting picture with fixed letters. Kinds 3 and 4 follow the faulty wire; 4 adds
// the fault voltage and shifts the fault resistance and Rx. For kind 3 that voltage entry has text
// 0 and is skipped. Any other kind draws nothing.
void Label3PointBridge(int32_t x, int32_t y, int32_t kind) {
  if (kind == 1) {
    constexpr DiagramLabel start[] = {
        {TX_LETTER_B, LA_LEFT, 65, 0, false}, {TX_LETTER_A, LA_LEFT, 65, 32, false},
        {TX_E, LA_LEFT, 65, 52, false},       {TX_LETTER_C, LA_LEFT, 65, 80, false},
        {TX_RB, LA_CENTRED, 135, -2, false},  {TX_RA, LA_CENTRED, 135, 32, false},
        {TX_RX, LA_CENTRED, 95, 50, false},   {TX_RY, LA_CENTRED, 190, 50, false},
        {TX_F_AE, LA_RIGHT, 134, 52, false},
    };
    PutDiagramLabels(start, x, y);
    return;
  }
  if (kind != 3 && kind != 4) return;
  const bool four = kind == 4;
  // The far-end resistance is that of the sound wire, which is drawn above.
  const DiagramLabel labels[] = {
      {TX_LETTER_C, LA_LEFT, 61, -5, false},
      {UpperWire(), LA_LEFT, 61, 15, false},
      {LowerWire(), LA_LEFT, 61, 63, false},
      {WireB() ? TX_RA : TX_RB, LA_CENTRED, 136, 12, false},
      {FaultResistance(), LA_RIGHT, 141, static_cast<int16_t>(four ? 76 : 69), false},
      {four ? FaultVoltage() : 0, LA_RIGHT, 139, 62, false},
      {TX_RY, LA_CENTRED, 206, 48, false},
      {TX_E, LA_LEFT, 61, 76, false},
      {TX_L, LA_LEFT, 115, 32, false},
      {TX_LX, LA_LEFT, 90, 40, false},
      {TX_LY, LA_LEFT, 160, 40, false},
      {TX_RX, LA_CENTRED, static_cast<int16_t>(four ? 99 : 102), 65, false},
  };
  PutDiagramLabels(labels, x, y);
}

// Only stage 1 has labels; any other stage leaves the picture bare.
void LabelResistanceWires(int32_t x, int32_t y, int32_t stage) {
  if (stage != 1) return;
  constexpr DiagramLabel labels[] = {
      {TX_LETTER_B, LA_LEFT, 61, -4, false}, {TX_LETTER_A, LA_LEFT, 61, 28, false},
      {TX_E, LA_LEFT, 61, 57, false},        {TX_RB, LA_CENTRED, 137, -5, false},
      {TX_RA, LA_CENTRED, 137, 27, false},
  };
  PutDiagramLabels(labels, x, y);
}

// The loop keeps the last row whose mode matches, falling back to the first row when none does.
void DrawInstrumentBox(int32_t x, int32_t y) {
  const int16_t mode = CurrentMeasMode();
  const InstrumentBoxPlace* place = &kBoxPlaces[0];
  for (const InstrumentBoxPlace& p : kBoxPlaces)
    if (p.mode == mode) place = &p;
  FillBox(x + place->boxDx, y + place->boxDy, 65, place->height, 8);
  DrawFrame(x + place->boxDx, y + place->boxDy, 65, place->height, 1);
  SetNormalColours();
  // PutBoxText reads this background to paint its spacer column in the box's colour. The closing
  // SetNormalColours restores the colours for what is drawn next.
  drawState.background = 8;
  SetCursor(x + place->nameDx, y + place->nameDy);
  PutBoxText(TX_KORVAN, true);
  if (place->variant) {
    SetCursor(x + 25, y + 40);
    if (MrShort(MR_VARIANT) == 0) {
      PutBoxText(TX_DC, false);
    } else {
      PutBoxText(TX_AC, false);
      DrawChar(' ');
    }
  }
  if (place->inputDy != 0) {
    // Every input mode but noise protected measures with high sensitivity, the 0 of a fresh
    // start too, so the box never leaves the line empty.
    SetCursor(x + place->inputDx, y + place->inputDy);
    PutBoxText(MrShort(MR_INPUT_MODE) == kInputNoiseProtected ? TX_PROTECTED : TX_SENSITIVE, true);
  }
  SetNormalColours();
}

// pair picks a row of kHeaders; an unknown pair returns before anything is drawn. Row 0 has no
// caption and leaves the first soft key as it is, since a key text of 0 is never set.
void DrawVoltageHeader(int32_t pair, int32_t withKeys) {
  struct Header {
    int32_t pair, image, caption, keys[4];  // a key of 0 stays as it is
  };
  static constexpr Header kHeaders[] = {
      {2, 223, TX_VOLTAGE_A_B_PAGE, {TX_SCALE, TX_V_AE, TX_V_BE, TX_AUTO}},
      {3, 224, TX_VOLTAGE_A_E_PAGE, {TX_SCALE, TX_V_AB, TX_V_BE, TX_AUTO}},
      {4, 221, TX_VOLTAGE_B_E_PAGE, {TX_SCALE, TX_V_AB, TX_V_AE, TX_AUTO}},
      {0, 222, 0, {0, TX_V_AB, TX_V_AE, TX_V_BE}},
  };
  const Header* header = nullptr;
  for (const Header& h : kHeaders)
    if (h.pair == pair) header = &h;
  if (header == nullptr) return;
  SetNormalColours();
  FillBox(0, 214, kLcdWidth, FontHeight(), drawState.background);
  DrawImage(header->image, 22, 156);
  if (header->caption != 0) RenderPage(static_cast<int16_t>(header->caption));
  if (withKeys != 0) {
    for (int k = 0; k < 4; ++k)
      if (header->keys[k] != 0) SetSoftKeyText(k + 1, static_cast<int16_t>(header->keys[k]));
  }
  // These letters sit at fixed screen positions, hence the point 0, 0.
  constexpr DiagramLabel letters[] = {
      {TX_LETTER_B_SMALL, LA_LEFT, 18, 155, false},
      {TX_LETTER_B, LA_LEFT, 62, 155, false},
      {TX_LETTER_A_SMALL, LA_LEFT, 18, 170, false},
      {TX_LETTER_A, LA_LEFT, 62, 170, false},
      {TX_E, LA_LEFT, 62, 185, false},
  };
  PutDiagramLabels(letters, 0, 0);
}

// Stage 1 adds the join-the-far-ends instructions, stage 3 the measured labels, and stage 4 the
// box without instructions. Other stages leave the title and image only.
void DrawMurrayPicture(int32_t titleY, int32_t x, int32_t y, int32_t stage) {
  const bool voltages = DiagramWithVoltages();
  ClearScreen();
  PutTitle(titleY);
  int32_t image = voltages ? 270 : 201;
  if (stage == 3 && WireB()) image += 1000;  // the mirrored drawing: wire b below
  DrawImageAtColumn(image, x / 8, y);
  if (stage == 1) {
    PutInstructions(TX_JOIN_THE_FAR_ENDINGS_OF_WIRES);
    DrawInstrumentBox(x + 5, y);
    LabelMurrayBridge(x, y, 1, 0);
  } else if (stage == 3) {
    if (voltages) {
      LabelMurrayVoltages(x, y);
    } else {
      // Without voltages, stage 3 lays a second image at row 49 over the first and writes the
      // labels with the length names.
      DrawImageAtColumn(202, (x + 64) / 8, 49);
      LabelMurrayBridge(x, y, 1, 1);
    }
  } else if (stage == 4) {
    DrawInstrumentBox(x + 5, y);
    LabelMurrayBridge(x, y, 1, 0);
  }
}

// The labels sit 72 pixels right of the image's point. The voltage variant keeps its one label set
// for every stage.
void DrawKupfmuellerPicture(int32_t titleY, int32_t x, int32_t y, int32_t stage) {
  const bool voltages = DiagramWithVoltages();
  ClearScreen();
  PutTitle(titleY);
  if (voltages) {
    DrawImageAtColumn(271, x / 8, y);
    LabelKupfmuellerVoltages(x + 72, y);
  } else {
    DrawImageAtColumn(203, x / 8, y);
    LabelKupfmuellerBridge(x + 72, y, 1, 0);
  }
  if (stage == 1) PutInstructions(TX_OPEN_THE_FAR_ENDINGS_OF_WIRES);
  // Stage 3 adds the lengths only to the bridge drawing; the voltage drawing stays as drawn above.
  if (stage == 3 && !voltages) {
    DrawImageAtColumn(204, (x + 68) / 8, 49);
    LabelKupfmuellerBridge(x + 72, y, 1, 1);
  }
}

void Draw3PointPicture(int32_t titleY, int32_t x, int32_t y) {
  ClearScreen();
  DrawImageAtColumn(215, x / 8, y);
  PutTitle(titleY);
  Label3PointBridge(x, y, 1);
  PutInstructions(TX_JOIN_THE_FAR_ENDINGS_OF_WIRES);
}
