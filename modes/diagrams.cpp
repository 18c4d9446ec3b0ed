/*
 * Draws the connection pictures of the fault-location modes, the labels on their wires and parts,
 * the instrument's box and the voltage screens' header. Wire-dependent labels call WireB, which
 * reads MR_FAULTY_WIRE each time, so the record must hold the faulty wire before a picture or
 * label is drawn. WireVoltagesRecorded decides between the plain bridge drawings and the ones with
 * voltage sources. DrawInstrumentBox takes its placement from the current mode's descriptor and
 * falls back to kDefaultBox. Every PlacedText table holds offsets, which PutPlacedTexts adds to
 * the picture's (x, y).
 */
#include "modes/diagrams.h"

#include "host/lcd.h"
#include "measure/meas_driver.h"
#include "measure/meas_modes.h"
#include "measure/meas_result.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/page.h"
#include "ui/placed_text.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// Any value other than 0 counts as wire b.
bool WireB() {
  return MrShort(MR_FAULTY_WIRE) != 0;
}

// The wire letter on the upper and the lower wire of a two-wire picture: the faulty wire is
// drawn below.
int32_t UpperWire() {
  // A faulty b gives A above and B below; a faulty a (0) gives B above and A below.
  return WireB() ? TX_LETTER_A : TX_LETTER_B;
}
int32_t LowerWire() {
  return WireB() ? TX_LETTER_B : TX_LETTER_A;
}
// Fault resistance and fault voltage labels name the faulty wire, chosen the same way as the
// letters.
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
  // Rows 175 and 187 are the same rows FarEndPrompt clears before writing its own lines.
  SetCursor(160, 175);
  PutTextCentred(first);
  SetCursor(160, 187);
  // The second line is taken as the text id right after first, so each instruction pair must stay
  // adjacent in the catalogue.
  PutTextCentred(first + 1);
}

// The box of a mode without one of its own: the loop test's place.
constexpr ModeInstrumentBox kDefaultBox = {
    .boxDx = -14, .boxDy = 0, .height = 80, .nameDx = 18, .nameDy = 12};

// A text of the instrument's box, on white cells in the black box. Glyphs put their stroke in
// column 0: a white column before the text keeps the first letter apart from the box ("KORVAN",
// not "<ORVAN").
void PutBoxText(int32_t text, bool centred) {
  // The row is read before the text is written, so the white column gets the text's row.
  const auto y = static_cast<int32_t>(textState.cursorY);
  if (centred)
    PutTextCentred(text);
  else
    PutText(text);
  // The cursor ends after the text, so subtracting its width gives the left edge for centred and
  // left-aligned text alike.
  const int32_t start = static_cast<int32_t>(textState.cursorX) - TextIdWidth(text);
  // The column is skipped when the text starts at x 0, which would put it at x −1.
  if (start > 0) FillBox(start - 1, y, 1, FontHeight(), TextColourMap[drawState.background]);
}

}  // namespace

// With tall set, the A and E letters move 16 rows down, to 48 and 77. withL chooses between the
// labels with the lengths L, Lx, Ly and the lower Rx/Ry labels without them.
void LabelKuepfmuellerBridge(int32_t x, int32_t y, int32_t tall, int32_t withL) {
  const int16_t t = tall != 0 ? 16 : 0;
  // Not constexpr, because the rows depend on tall at run time.
  const PlacedText common[] = {
      {TX_LETTER_B, TextAlign::Left, -7, 0, false},
      {TX_LETTER_A, TextAlign::Left, -7, static_cast<int16_t>(32 + t), false},
      {TX_E, TextAlign::Left, -7, static_cast<int16_t>(61 + t), false},
      {TX_RX, TextAlign::Centred, 32, -2, false},
      {TX_RY, TextAlign::Centred, 119, -2, false},
  };
  constexpr PlacedText withoutLength[] = {
      {TX_RX, TextAlign::Centred, 32, 30, false},
      {TX_RY, TextAlign::Centred, 119, 30, false},
  };
  constexpr PlacedText withLength[] = {
      {TX_L, TextAlign::Left, 47, 17, false},      {TX_LX, TextAlign::Left, 24, 26, false},
      {TX_LY, TextAlign::Left, 104, 26, false},    {TX_RX, TextAlign::Centred, 32, 50, false},
      {TX_RY, TextAlign::Centred, 127, 50, false},
  };
  constexpr PlacedText faults[] = {
      {TX_F_AE, TextAlign::Right, 70, 54, false},
      {TX_F_BE, TextAlign::Left, 91, 54, false},
  };
  PutPlacedTexts(common, x, y);
  if (withL != 0) {
    PutPlacedTexts(withLength, x, y);
  } else {
    PutPlacedTexts(withoutLength, x, y);
  }
  PutPlacedTexts(faults, x, y);
}

void LabelKuepfmuellerVoltages(int32_t x, int32_t y) {
  constexpr PlacedText labels[] = {
      {TX_LETTER_B, TextAlign::Left, -9, 0, false}, {TX_LETTER_A, TextAlign::Left, -9, 32, false},
      {TX_E, TextAlign::Left, -9, 77, false},       {TX_RX, TextAlign::Centred, 32, -2, false},
      {TX_RY, TextAlign::Centred, 119, -2, false},  {TX_RX, TextAlign::Centred, 38, 16, false},
      {TX_RY, TextAlign::Centred, 111, 16, false},  {TX_F_AE, TextAlign::Right, 60, 54, false},
      {TX_F_BE, TextAlign::Left, 91, 54, false},    {TX_V_A_E, TextAlign::Right, 56, 35, false},
      {TX_V_B_E, TextAlign::Left, 98, 35, false},
  };
  PutPlacedTexts(labels, x, y);
}

// Wire letters and the fault resistance follow the faulty wire. The last field is true on the B
// letter in both orders, above when a is faulty and below when b is.
void LabelMurrayBridge(int32_t x, int32_t y, int32_t tall, int32_t withL) {
  const int16_t t = tall != 0 ? 16 : 0;
  const PlacedText labels[] = {
      {UpperWire(), TextAlign::Left, 61, 0, !WireB()},
      {LowerWire(), TextAlign::Left, 61, static_cast<int16_t>(32 + t), WireB()},
      {TX_E, TextAlign::Left, 61, static_cast<int16_t>(61 + t), false},
      {TX_RL_2, TextAlign::Centred, 135, -2, false},
      {TX_RX, TextAlign::Centred, 95, 50, false},
      {TX_RY, TextAlign::Centred, 190, 50, false},
      {FaultResistance(), TextAlign::Right, 134, 54, false},
  };
  // Written only with withL; the Rx and Ry labels stay at row 50 either way.
  constexpr PlacedText withLength[] = {
      {TX_L, TextAlign::Left, 122, 17, false},
      {TX_LX, TextAlign::Left, 100, 28, false},
      {TX_LY, TextAlign::Left, 164, 28, false},
  };
  PutPlacedTexts(labels, x, y);
  if (withL != 0) PutPlacedTexts(withLength, x, y);
}

// Always the short layout: no tall parameter, and E sits at row 77.
void LabelMurrayVoltages(int32_t x, int32_t y) {
  const PlacedText labels[] = {
      {UpperWire(), TextAlign::Left, 61, 0, false},
      {LowerWire(), TextAlign::Left, 61, 32, false},
      {TX_E, TextAlign::Left, 61, 77, false},
      {TX_RL_2, TextAlign::Centred, 135, -2, false},
      {TX_RX, TextAlign::Centred, 95, 34, false},
      {FaultVoltage(), TextAlign::Right, 138, 36, false},
      {TX_RY, TextAlign::Centred, 190, 34, false},
      {FaultResistance(), TextAlign::Right, 144, 54, false},
  };
  PutPlacedTexts(labels, x, y);
}

// Kind 1 uses fixed letters for the start picture. Kinds 3 and 4 follow the faulty wire; kind 4
// also writes the fault voltage and lowers the fault resistance from row 69 to 76.
void Label3PointBridge(int32_t x, int32_t y, int32_t kind) {
  if (kind == 1) {
    constexpr PlacedText start[] = {
        {TX_LETTER_B, TextAlign::Left, 65, 0, false}, {TX_LETTER_A, TextAlign::Left, 65, 32, false},
        {TX_E, TextAlign::Left, 65, 52, false},       {TX_LETTER_C, TextAlign::Left, 65, 80, false},
        {TX_RB, TextAlign::Centred, 135, -2, false},  {TX_RA, TextAlign::Centred, 135, 32, false},
        {TX_RX, TextAlign::Centred, 95, 50, false},   {TX_RY, TextAlign::Centred, 190, 50, false},
        {TX_F_AE, TextAlign::Right, 134, 52, false},
    };
    PutPlacedTexts(start, x, y);
    return;
  }
  if (kind != 3 && kind != 4) return;
  const bool four = kind == 4;
  // The far-end resistance is that of the sound wire, which is drawn above.
  const PlacedText labels[] = {
      {TX_LETTER_C, TextAlign::Left, 61, -5, false},
      {UpperWire(), TextAlign::Left, 61, 15, false},
      {LowerWire(), TextAlign::Left, 61, 63, false},
      {WireB() ? TX_RA : TX_RB, TextAlign::Centred, 136, 12, false},
      {FaultResistance(), TextAlign::Right, 141, static_cast<int16_t>(four ? 76 : 69), false},
      {four ? FaultVoltage() : 0, TextAlign::Right, 139, 62, false},
      {TX_RY, TextAlign::Centred, 206, 48, false},
      {TX_E, TextAlign::Left, 61, 76, false},
      {TX_L, TextAlign::Left, 115, 32, false},
      {TX_LX, TextAlign::Left, 90, 40, false},
      {TX_LY, TextAlign::Left, 160, 40, false},
      {TX_RX, TextAlign::Centred, static_cast<int16_t>(four ? 99 : 102), 65, false},
  };
  PutPlacedTexts(labels, x, y);
}

void LabelResistanceWires(int32_t x, int32_t y, int32_t stage) {
  if (stage != 1) return;
  constexpr PlacedText labels[] = {
      {TX_LETTER_B, TextAlign::Left, 61, -4, false}, {TX_LETTER_A, TextAlign::Left, 61, 28, false},
      {TX_E, TextAlign::Left, 61, 57, false},        {TX_RB, TextAlign::Centred, 137, -5, false},
      {TX_RA, TextAlign::Centred, 137, 27, false},
  };
  PutPlacedTexts(labels, x, y);
}

void DrawInstrumentBox(int32_t x, int32_t y) {
  const MeasModeDescriptor* mode = CurrentModeDescriptor();
  // Without a current mode descriptor, the box takes the loop test's place and has no variant or
  // input line.
  const ModeInstrumentBox* place = mode != nullptr ? &mode->instrumentBox : &kDefaultBox;
  // The box is always 65 wide: filled with colour 8, then framed.
  FillBox(x + place->boxDx, y + place->boxDy, 65, place->height, 8);
  DrawFrame(x + place->boxDx, y + place->boxDy, 65, place->height, 1);
  SetNormalColours();
  // Set after SetNormalColours, so PutBoxText's white column maps from the box colour 8.
  drawState.background = 8;
  SetCursor(x + place->nameDx, y + place->nameDy);
  PutBoxText(TX_KORVAN, true);
  if (place->variant) {
    SetCursor(x + 25, y + 40);
    // Variant 0 shows DC; any other value shows AC.
    if (MrShort(MR_VARIANT) == 0) {
      PutBoxText(TX_DC, false);
    } else {
      PutBoxText(TX_AC, false);
      DrawChar(' ');
    }
  }
  // A box with inputDy 0, kDefaultBox included, has no input line.
  if (place->inputDy != 0) {
    // Every input mode but noise protected measures with high sensitivity, the 0 of a fresh
    // start too, so the box never leaves the line empty.
    SetCursor(x + place->inputDx, y + place->inputDy);
    PutBoxText(MrShort(MR_INPUT_MODE) == kInputNoiseProtected ? TX_PROTECTED : TX_SENSITIVE, true);
  }
  // Restores the normal colours so drawing after the box is not on its background 8.
  SetNormalColours();
}

// Pair 2 is a-b, 3 a-E, 4 b-E and 0 all three. Each pair has its image, caption page and up to
// four soft-key texts.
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
  // An unknown pair draws nothing, not even the cleared row.
  if (header == nullptr) return;
  SetNormalColours();
  FillBox(0, 214, kLcdWidth, FontHeight(), drawState.background);
  DrawImage(header->image, 22, 156);
  // Pair 0 has no caption, so no page is rendered for it.
  if (header->caption != 0) RenderPage(static_cast<int16_t>(header->caption));
  if (withKeys != 0) {
    // Soft keys are numbered 1 to 4; a 0 entry leaves that key's text unchanged, as for pair 0's
    // first key.
    for (int k = 0; k < 4; ++k)
      if (header->keys[k] != 0) SetSoftKeyText(k + 1, static_cast<int16_t>(header->keys[k]));
  }
  constexpr PlacedText letters[] = {
      {TX_LETTER_B_SMALL, TextAlign::Left, 18, 155, false},
      {TX_LETTER_B, TextAlign::Left, 62, 155, false},
      {TX_LETTER_A_SMALL, TextAlign::Left, 18, 170, false},
      {TX_LETTER_A, TextAlign::Left, 62, 170, false},
      {TX_E, TextAlign::Left, 62, 185, false},
  };
  // The letters use absolute positions, the same for every pair.
  PutPlacedTexts(letters, 0, 0);
}

void DrawMurrayPicture(int32_t titleY, int32_t x, int32_t y, int32_t stage) {
  const bool voltages = WireVoltagesRecorded();
  ClearScreen();
  PutTitle(titleY);
  // Image 270 has the voltage sources and 201 does not; only the result stage of a faulty b adds
  // 1000, giving 1201 or 1270.
  int32_t image = voltages ? 270 : 201;
  if (stage == 3 && WireB()) image += 1000;  // the mirrored drawing: wire b below
  DrawImageAtColumn(image, x / 8, y);
  // Only stages 1 and 4 draw the instrument box. The start stage also writes the join instruction,
  // and the tall labels never show lengths there.
  if (stage == 1) {
    PutInstructions(TX_JOIN_THE_FAR_ENDINGS_OF_WIRES);
    DrawInstrumentBox(x + 5, y);
    LabelMurrayBridge(x, y, 1, 0);
  } else if (stage == 3) {
    if (voltages) {
      LabelMurrayVoltages(x, y);
    } else {
      // Without voltages, the result overlays image 202 at a fixed row 49 and adds the length
      // labels.
      DrawImageAtColumn(202, (x + 64) / 8, 49);
      LabelMurrayBridge(x, y, 1, 1);
    }
  } else if (stage == 4) {
    DrawInstrumentBox(x + 5, y);
    LabelMurrayBridge(x, y, 1, 0);
  }
}

// Never mirrored and labelled the same way whatever the faulty wire; labels sit 72 to the right of
// the image's x.
void DrawKuepfmuellerPicture(int32_t titleY, int32_t x, int32_t y, int32_t stage) {
  const bool voltages = WireVoltagesRecorded();
  ClearScreen();
  PutTitle(titleY);
  if (voltages) {
    DrawImageAtColumn(271, x / 8, y);
    LabelKuepfmuellerVoltages(x + 72, y);
  } else {
    DrawImageAtColumn(203, x / 8, y);
    LabelKuepfmuellerBridge(x + 72, y, 1, 0);
  }
  if (stage == 1) PutInstructions(TX_OPEN_THE_FAR_ENDINGS_OF_WIRES);
  // The length overlay 204 is drawn, and the labels are written again with lengths, only on a
  // result picture without voltages.
  if (stage == 3 && !voltages) {
    DrawImageAtColumn(204, (x + 68) / 8, 49);
    LabelKuepfmuellerBridge(x + 72, y, 1, 1);
  }
}

// Image 215 with the kind 1 labels and the join instruction; no instrument box is drawn here.
void Draw3PointPicture(int32_t titleY, int32_t x, int32_t y) {
  ClearScreen();
  DrawImageAtColumn(215, x / 8, y);
  PutTitle(titleY);
  Label3PointBridge(x, y, 1);
  PutInstructions(TX_JOIN_THE_FAR_ENDINGS_OF_WIRES);
}
