// The review sheet of the connection diagrams: every picture of the image table from id 201 on,
// drawn with the firmware's DrawImage at the place a screen draws it, with the names (wires,
// resistors, capacitors, voltages, distances) written by the firmware's text functions at the
// positions the screens use, each screen on its own 320 x 240 tile; compared with
// tests/golden/diagrams_sheet.png. The bridge pictures are labelled by the firmware's label sets
// (LabelMurrayBridge and the others) and carry the firmware's instrument box; the label tables
// below are the positions of the test frames, which the screens that draw them are to use. The
// last tiles are whole screens drawn by the firmware's picture functions.
// Regenerate after a deliberate change of the art: see tests/golden/README.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "firmware/reset_all.h"
#include "host/headless/png_file.h"
#include "host/lcd.h"
#include "measure/meas_result.h"
#include "modes/diagrams.h"
#include "tests/support/review_sheet.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/placed_text.h"
#include "ui/screen_frame.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

constexpr TextAlign kLeft = TextAlign::Left, kRight = TextAlign::Right,
                    kCentred = TextAlign::Centred;

// The firmware's own placed labels, so the sheet draws them as the screens do.
using Label = PlacedText;
using Labels = std::vector<Label>;

// The wire letters of the test frames: B, A, E at (dx, dy) from (x, y).
Labels WireLetters(int16_t dx, int16_t yb, int16_t ya, int16_t ye) {
  return {{TX_LETTER_B, kLeft, dx, yb}, {TX_LETTER_A, kLeft, dx, ya}, {TX_E, kLeft, dx, ye}};
}

struct Placed {
  int32_t image;
  int32_t x, y;
};
struct LabelSet {
  Labels labels;
  int32_t x, y;                          // the point the labels are relative to
  std::function<void()> draw = nullptr;  // a label set of the firmware, instead of labels
};
struct Cleared {
  int32_t x, y, width, height;
};
struct Scene {
  const char* caption;
  std::vector<Placed> images;
  int32_t boxMode = 0, boxX = 0, boxY = 0;  // the instrument box (0: none)
  std::vector<Cleared> cleared = {};        // white areas before the box
  std::vector<LabelSet> labels = {};
  int32_t instructions = 0;  // first of the two instruction lines, centred at y 175 and 187
  int32_t instructionsY = 175;
  std::function<void()> screen = nullptr;  // a whole screen drawn by the firmware
  int32_t captionY = 229;                  // above the soft keys, or above the title of a screen
};

// A label set of the firmware, written with the result's faulty wire.
LabelSet Firmware(std::function<void()> labels, int faultyWire = 0) {
  return {{}, 0, 0, [labels, faultyWire] {
            MrSetShort(MR_FAULTY_WIRE, static_cast<int16_t>(faultyWire));
            labels();
          }};
}

std::vector<Scene> Scenes() {
  std::vector<Scene> s;
  // Murray: start (stage 1) and result (stage 3), wire a and wire b, with voltages.
  s.push_back({"112 Murray start: 201",
               {{201, 40, 55}},
               112,
               45,
               55,
               {},
               {Firmware([] { LabelMurrayBridge(40, 55, 1, 0); })},
               TX_JOIN_THE_FAR_ENDINGS_OF_WIRES});
  for (int wire : {0, 1}) {
    s.push_back(
        {wire == 0 ? "112 Murray result: 201 + 202" : "112 Murray result wire b: 1201 + 202",
         {{wire == 0 ? 201 : 1201, 40, 30}, {202, 104, 49}},
         112,
         45,
         34,
         {},
         {Firmware([wire] { LabelMurrayBridge(40, 30, 1, 1); }, wire)}});
  }
  for (int wire : {0, 1}) {
    s.push_back({wire == 0 ? "112 Murray with voltages: 270" : "112 Murray voltages wire b: 1270",
                 {{wire == 0 ? 270 : 1270, 40, 30}},
                 112,
                 45,
                 34,
                 {},
                 {Firmware([wire] { LabelMurrayVoltages(40, 30); }, wire)}});
  }
  // Kuepfmueller: start, far-end prompt, result, with voltages.
  s.push_back({"113 Kupfmuller start: 203",
               {{203, 40, 60}},
               113,
               45,
               60,
               {},
               {Firmware([] { LabelKuepfmuellerBridge(112, 60, 1, 0); })},
               TX_OPEN_THE_FAR_ENDINGS_OF_WIRES});
  s.push_back({"113 Kupfmuller far ends joined: 203 + 214",
               {{203, 40, 60}, {214, 256, 72}},
               113,
               45,
               60,
               {{40, 64, 56, 81}},
               {Firmware([] { LabelKuepfmuellerBridge(112, 60, 1, 0); })}});
  s.push_back({"113 Kupfmuller result: 203 + 204",
               {{203, 32, 30}, {204, 96, 49}},
               113,
               37,
               30,
               {{32, 33, 56, 81}},
               {Firmware([] { LabelKuepfmuellerBridge(104, 30, 1, 1); })}});
  s.push_back({"113 Kupfmuller with voltages: 271",
               {{271, 32, 30}},
               113,
               37,
               30,
               {{32, 33, 56, 81}},
               {Firmware([] { LabelKuepfmuellerVoltages(104, 30); })}});
  // Three-point: start, results for wire a and b, with and without voltages.
  s.push_back({"120 3-point start: 215",
               {{215, 40, 60}},
               120,
               45,
               55,
               {},
               {Firmware([] { Label3PointBridge(40, 60, 1); })},
               TX_JOIN_THE_FAR_ENDINGS_OF_WIRES});
  const struct {
    const char* caption;
    int32_t image, kind, wire;
  } results[] = {{"120 3-point result: 216", 216, 3, 0},
                 {"120 3-point result wire b: 1216", 1216, 3, 1},
                 {"120 3-point with voltage: 275", 275, 4, 0},
                 {"120 3-point voltage wire b: 1275", 1275, 4, 1}};
  for (const auto& r : results) {
    s.push_back({r.caption,
                 {{r.image, 40, 30}},
                 120,
                 45,
                 27,
                 {},
                 {Firmware([kind = r.kind] { Label3PointBridge(40, 30, kind); }, r.wire)}});
  }
  // Cable parameter tests.
  s.push_back({"105 loop resistance: 225", {{225, 40, 45}}, 105, 45, 45, {}, {Firmware([] {
                 LabelResistanceWires(40, 45, 1);
               })}});
  for (int32_t image : {256, 255}) {
    Labels l = WireLetters(9, -10, 22, 51);
    l.insert(l.end(), {{TX_RB, kLeft, 76, -12}, {TX_RA, kLeft, 76, 20}});
    s.push_back({image == 256 ? "107 resistance difference: 256" : "107 loop-closing device: 255",
                 {{image, 88, 45}},
                 107,
                 88,
                 45,
                 {},
                 {{l, 88, 45}}});
  }
  for (int32_t inset : {282, 281}) {
    s.push_back(
        {inset == 282 ? "108 insulation start: 227 + 282" : "108 insulation 2-pole: 227 + 281",
         {{227, 32, 55}, {inset, 130, 66}},
         108,
         37,
         55,
         {},
         {{WireLetters(-3, 0, 32, 64), 96, 50}},
         TX_OPEN_THE_FAR_ENDINGS_OF_WIRES,
         160});
  }
  for (int32_t image : {265, 278}) {
    const bool twoPole = image == 278;
    s.push_back({twoPole ? "108 insulation 2-pole result: 278" : "108 insulation result: 265",
                 {{image, 16, 30}, {10, 5, 15}},
                 0,
                 0,
                 0,
                 {},
                 {{{{TX_R_ISO, kLeft, 150, 0},
                    {twoPole ? TX_TWO_POLE_R_AE : TX_R_WIRE_A_E, kRight, 18, 44},
                    {twoPole ? TX_TWO_POLE_R_BE : TX_R_WIRE_B_E, kLeft, 270, 44}},
                   16,
                   30}}});
  }
  {
    Labels l = WireLetters(5, -12, 20, 49);
    l.push_back({TX_CM, kLeft, 78, 13});
    s.push_back({"109 mutual capacitance: 257",
                 {{257, 88, 45}},
                 109,
                 88,
                 45,
                 {},
                 {{l, 88, 45}},
                 TX_OPEN_THE_FAR_ENDINGS_OF_WIRES});
  }
  s.push_back({"109 mutual capacitance result: 259",
               {{259, 0, 40}},
               0,
               0,
               0,
               {{0, 40, 100, 100}, {200, 40, 100, 100}},
               {{{{TX_CM, kCentred, 155, 0}}, 0, 40}}});
  for (int32_t method : {283, 284, 285}) {
    Labels l = WireLetters(5, -10, 22, 51);
    l.insert(l.end(),
             {{TX_C_A_B, kLeft, 63, 12}, {TX_C_A_E, kLeft, 49, 43}, {TX_C_B_E, kLeft, 122, 43}});
    s.push_back({method == 283   ? "110 2 wire & GND start: 258 + 283"
                 : method == 284 ? "110 2 pole: 258 + 284"
                                 : "110 physical: 258 + 285",
                 {{258, 88, 45}, {method, 115, 125}},
                 110,
                 88,
                 45,
                 {},
                 {{l, 88, 45}},
                 TX_OPEN_THE_FAR_ENDINGS_OF_WIRES});
  }
  s.push_back({"110 with short circuit: 259",
               {{259, 16, 35}},
               0,
               0,
               0,
               {},
               {{{{TX_WITH_SHORT_CIRCUIT, kCentred, 144, -14},
                  {TX_CM, kCentred, 155, 0},
                  {TX_C_WIRE_A_E, kRight, 18, 42},
                  {TX_C_WIRE_B_E, kLeft, 270, 42}},
                 16,
                 35}}});
  s.push_back({"110 2 pole capacitances: 279",
               {{279, 16, 35}},
               0,
               0,
               0,
               {},
               {{{{TX_CM, kCentred, 155, 0},
                  {TX_TWO_POLE_C_AE, kRight, 18, 42},
                  {TX_TWO_POLE_C_BE, kLeft, 270, 42}},
                 16,
                 35}}});
  s.push_back(
      {"110 physical capacitances: 280",
       {{280, 96, 35}},
       0,
       0,
       0,
       {},
       {{{{TX_C_A_B, kCentred, 145, 8}, {TX_C_A_E, kRight, 106, 46}, {TX_C_B_E, kLeft, 180, 46}},
         16,
         35}}});
  {
    Labels l = WireLetters(5, -11, 21, 50);
    l.insert(l.end(), {{TX_C_A_E, kRight, 74, 42}, {TX_C_B_E, kLeft, 110, 42}});
    s.push_back({"111 capacitive balance: 260",
                 {{260, 88, 45}},
                 111,
                 88,
                 45,
                 {},
                 {{l, 88, 45}},
                 TX_OPEN_THE_FAR_ENDINGS_OF_WIRES});
  }
  for (int flag : {1, 0}) {
    const bool a = flag == 1;
    Labels l = {{a ? TX_LETTER_B : TX_LETTER_A, kLeft, 5, -11},
                {a ? TX_LETTER_A : TX_LETTER_B, kLeft, 5, 21},
                {TX_E, kLeft, 5, 50},
                {a ? TX_C_A_E : TX_C_B_E, kRight, 62, 43},
                {a ? TX_C_B_E : TX_C_A_E, kLeft, 129, 43}};
    std::vector<Placed> images = {{a ? 261 : 1261, 96, 50}, {262, 184, 81}};
    if (!a) images.push_back({214, 259, 51});  // the closed-loop variant
    s.push_back({a ? "117 interruption wire a, open: 261 + 262"
                   : "117 interruption wire b, closed: 1261 + 262 + 214",
                 images,
                 117,
                 96,
                 50,
                 {},
                 {{l, 96, 50}},
                 a ? TX_OPEN_THE_FAR_ENDINGS_OF_WIRES : TX_JOIN_THE_FAR_ENDINGS_OF_WIRES});
  }
  // The voltage headers side by side (each screen draws one at (22, 156)).
  {
    Scene h{"voltage headers: 223 a-b, 224 a-E, 221 b-E, 222 all", {}, 0, 0, 0, {}, {}};
    const int32_t ids[] = {223, 224, 221, 222};
    for (int k = 0; k < 4; ++k) {
      const int32_t dx = k * 78 - 10, dy = -120;
      h.images.push_back({ids[k], 22 + dx, 156 + dy});
      h.labels.push_back({{{TX_LETTER_B_SMALL, kLeft, 18, 155},
                           {TX_LETTER_B, kLeft, 62, 155},
                           {TX_LETTER_A_SMALL, kLeft, 18, 170},
                           {TX_LETTER_A, kLeft, 62, 170},
                           {TX_E, kLeft, 62, 185}},
                          dx,
                          dy});
    }
    s.push_back(h);
  }
  s.push_back({"multi-section cable: 290 twice; 289 below",
               {{290, 72, 33}, {290, 72, 48}, {289, 72, 120}}});
  s.push_back({"pictures of a pair: 263, 277", {{263, 8, 14}, {277, 8, 120}}});
  s.push_back({"pictures of a pair: 264, 272", {{264, 8, 14}, {272, 8, 120}}});
  s.push_back({"symbols: 213 214 238 262 287 252 1252 269 1269 / 254 266 268 274",
               {{213, 10, 20},
                {214, 36, 20},
                {238, 62, 20},
                {262, 88, 20},
                {287, 114, 20},
                {252, 140, 20},
                {1252, 200, 20},
                {269, 260, 20},
                {1269, 260, 70},
                {254, 10, 100},
                {266, 70, 100},
                {268, 140, 100},
                {274, 200, 100}}});
  // Whole screens as the fault-location and voltage screens draw them.
  const struct {
    const char* caption;
    int16_t mode, faultyWire;
    float vaE2;
    std::function<void()> draw;
  } screens[] = {
      {"112 Murray start screen", 112, 0, NoValue, [] { DrawMurrayPicture(9, 40, 55, 1); }},
      {"112 Murray result screen, wire b", 112, 1, NoValue,
       [] {
         DrawMurrayPicture(9, 40, 30, 3);
         DrawInstrumentBox(45, 34);
       }},
      {"113 Kupfmuller start screen", 113, 0, NoValue,
       [] {
         DrawKuepfmuellerPicture(14, 40, 60, 1);
         DrawInstrumentBox(45, 60);
       }},
      {"113 Kupfmuller result screen, V aE2", 113, 0, 5.0f,
       [] {
         DrawKuepfmuellerPicture(9, 32, 30, 3);
         FillBox(32, 33, 56, 81, 15);
         DrawInstrumentBox(37, 30);
       }},
      {"120 3-point start screen", 120, 0, NoValue,
       [] {
         Draw3PointPicture(14, 40, 60);
         DrawInstrumentBox(45, 55);
       }},
      {"voltage header a-b, with keys", 11, 0, NoValue,
       [] {
         ClearScreen();
         DrawVoltageHeader(2, 1);
       }},
      {"voltage header, all pairs", 11, 0, NoValue,
       [] {
         ClearScreen();
         DrawVoltageHeader(0, 1);
       }},
  };
  for (const auto& screen : screens) {
    Scene scene{screen.caption, {}};
    scene.captionY = 0;
    scene.screen = [screen] {
      SetMeasMode(screen.mode);
      ClearResults();
      MrSetShort(MR_FAULTY_WIRE, screen.faultyWire);
      MrSetShort(MR_INPUT_MODE, kInputHighSensitivity);
      MrSetFloat(MR_V_AE2, screen.vaE2);
      screen.draw();
    };
    s.push_back(scene);
  }
  return s;
}

void DrawScene(const Scene& scene) {
  ResetAllState();
  SetNormalColours();
  FillBox(0, 0, kLcdWidth, kLcdHeight, 15);
  if (scene.screen) scene.screen();
  for (const Placed& p : scene.images) DrawImage(p.image, p.x, p.y);
  for (const Cleared& c : scene.cleared) FillBox(c.x, c.y, c.width, c.height, 15);
  if (scene.boxMode != 0) {
    // The box as a fault-location screen shows it: high sensitivity, DC.
    SetMeasMode(static_cast<int16_t>(scene.boxMode));
    MrSetShort(MR_INPUT_MODE, kInputHighSensitivity);
    MrSetShort(MR_VARIANT, 0);
    DrawInstrumentBox(scene.boxX, scene.boxY);
  }
  for (const LabelSet& set : scene.labels) {
    if (set.draw) set.draw();
    PutPlacedTexts(set.labels, set.x, set.y);
  }
  if (scene.instructions != 0) {
    SetCursor(160, scene.instructionsY);
    PutTextCentred(scene.instructions);
    SetCursor(160, scene.instructionsY + 12);
    PutTextCentred(scene.instructions + 1);
  }
  SelectFont(0);
  SetGreyColours();
  SetCursor(2, scene.captionY);
  PutString(scene.caption);
  SelectFont(2);
  SetNormalColours();
}

RgbImage Sheet() {
  const std::vector<Scene> scenes = Scenes();
  ReviewSheet sheet(scenes.size());
  for (size_t k = 0; k < scenes.size(); ++k) {
    DrawScene(scenes[k]);
    sheet.Paste(k, lcd.frame);
  }
  return sheet.image;
}

TEST(DiagramsSheet, EveryDiagramIsOnTheSheet) {
  std::vector<int32_t> shown;
  for (const Scene& scene : Scenes())
    for (const Placed& p : scene.images) shown.push_back(p.image);
  for (const ImageRecord* r = ImageTable; r->id != 0; ++r) {
    if (r->id < 200) continue;
    EXPECT_NE(std::find(shown.begin(), shown.end(), r->id), shown.end())
        << "image " << r->id << " is not on the review sheet";
  }
}

TEST(DiagramsSheet, MatchesTheGoldenPicture) {
  ExpectGoldenSheet("diagrams_sheet.png", Sheet(), "pictures");
}

}  // namespace
