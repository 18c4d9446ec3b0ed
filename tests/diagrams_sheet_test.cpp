// The review sheet of the connection diagrams: every picture of the image table from id 201 on,
// drawn with the firmware's DrawImage at the place a screen draws it, with the names (wires,
// resistors, capacitors, voltages, distances) written by the firmware's text functions at the
// positions the screens use, each screen on its own 320 x 240 tile; compared with
// tests/golden/diagrams_sheet.png. The label tables below are the positions of the label sets
// (LabelMurrayBridge and the others) and of the test frames; the screens that draw the pictures
// are to use the same numbers. The instrument's own box is drawn here as a plain stand-in of
// its place and size, since it belongs on every connection picture.
// Regenerate after a deliberate change of the art: see tests/golden/README.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "firmware/reset_all.h"
#include "host/headless/png_file.h"
#include "host/lcd.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/text.h"

namespace {

// Catalogue rows the pictures are labelled with. The label-set code names these rows in en.txt
// when it comes; until then the sheet keeps them here, one name per row.
constexpr int32_t kTextA = 912, kTextB = 914, kTextC = 916, kTextE = 918;
constexpr int32_t kTextRa = 925, kTextRb = 927, kTextRx = 929, kTextRy = 930, kTextRl2 = 874;
constexpr int32_t kTextL = 956, kTextLx = 957, kTextLy = 958;
constexpr int32_t kTextFaE = 904, kTextFbE = 905, kTextVaE = 939, kTextVbE = 940;
constexpr int32_t kTextRiso = 906, kTextRaE = 908, kTextRbE = 909, kTextRAE = 969, kTextRBE = 970;
constexpr int32_t kTextCm = 943, kTextCaE = 945, kTextCbE = 946, kTextCAE = 952, kTextCBE = 953;
constexpr int32_t kTextCab = 948, kTextCaE2 = 949, kTextCbE2 = 950;  // C a-b, C a-E, C b-E
constexpr int32_t kTextKorvan = 1187, kTextSensitive = 840;
constexpr int32_t kTextOpenEnds = 723, kTextJoinEnds = 725, kTextWithShortCircuit = 1166;
constexpr int32_t kTextSmallA = 913, kTextSmallB = 915;

enum Align { kLeft, kRight, kCentred };

struct Label {
  int32_t text;
  Align align;
  int32_t dx, dy;      // from the label set's point
  bool blank = false;  // one blank character follows (the Murray wire letters)
};
using Labels = std::vector<Label>;

// LabelMurrayBridge(x, y, tall, with L).
Labels MurrayBridge(bool tall, bool withL, int faultyWire) {
  const bool a = faultyWire == 0;
  Labels l = {{a ? kTextB : kTextA, kLeft, 61, 0, a},
              {a ? kTextA : kTextB, kLeft, 61, tall ? 48 : 32, !a},
              {kTextE, kLeft, 61, tall ? 77 : 61},
              {kTextRl2, kCentred, 135, -2},
              {kTextRx, kCentred, 95, 50},
              {kTextRy, kCentred, 190, 50},
              {a ? kTextFaE : kTextFbE, kRight, 134, 54}};
  if (withL)
    l.insert(l.end(),
             {{kTextL, kLeft, 122, 17}, {kTextLx, kLeft, 100, 28}, {kTextLy, kLeft, 164, 28}});
  return l;
}

// LabelMurrayVoltages(x, y).
Labels MurrayVoltages(int faultyWire) {
  const bool a = faultyWire == 0;
  return {{a ? kTextB : kTextA, kLeft, 61, 0},
          {a ? kTextA : kTextB, kLeft, 61, 32},
          {kTextE, kLeft, 61, 77},
          {kTextRl2, kCentred, 135, -2},
          {kTextRx, kCentred, 95, 34},
          {a ? kTextVaE : kTextVbE, kRight, 138, 36},
          {kTextRy, kCentred, 190, 34},
          {a ? kTextFaE : kTextFbE, kRight, 144, 54}};
}

// LabelKupfmuellerBridge(x, y, tall, with L).
Labels KupfmuellerBridge(bool tall, bool withL) {
  Labels l = {{kTextB, kLeft, -7, 0},
              {kTextA, kLeft, -7, tall ? 48 : 32},
              {kTextE, kLeft, -7, tall ? 77 : 61},
              {kTextRx, kCentred, 32, -2},
              {kTextRy, kCentred, 119, -2}};
  if (withL) {
    l.insert(l.end(), {{kTextL, kLeft, 47, 17},
                       {kTextLx, kLeft, 24, 26},
                       {kTextLy, kLeft, 104, 26},
                       {kTextRx, kCentred, 32, 50},
                       {kTextRy, kCentred, 127, 50}});
  } else {
    l.insert(l.end(), {{kTextRx, kCentred, 32, 30}, {kTextRy, kCentred, 119, 30}});
  }
  l.insert(l.end(), {{kTextFaE, kRight, 70, 54}, {kTextFbE, kLeft, 91, 54}});
  return l;
}

// LabelKupfmuellerVoltages(x, y).
Labels KupfmuellerVoltages() {
  return {{kTextB, kLeft, -9, 0},       {kTextA, kLeft, -9, 32},      {kTextE, kLeft, -9, 77},
          {kTextRx, kCentred, 32, -2},  {kTextRy, kCentred, 119, -2}, {kTextRx, kCentred, 38, 16},
          {kTextRy, kCentred, 111, 16}, {kTextFaE, kRight, 60, 54},   {kTextFbE, kLeft, 91, 54},
          {kTextVaE, kRight, 56, 35},   {kTextVbE, kLeft, 98, 35}};
}

// Label3PointBridge(x, y, kind).
Labels ThreePointBridge(int kind, int faultyWire) {
  if (kind == 1) {
    return {{kTextB, kLeft, 65, 0},      {kTextA, kLeft, 65, 32},      {kTextE, kLeft, 65, 52},
            {kTextC, kLeft, 65, 80},     {kTextRb, kCentred, 135, -2}, {kTextRa, kCentred, 135, 32},
            {kTextRx, kCentred, 95, 50}, {kTextRy, kCentred, 190, 50}, {kTextFaE, kRight, 134, 52}};
  }
  const bool a = faultyWire == 0;
  Labels l = {{kTextC, kLeft, 61, -5},
              {a ? kTextB : kTextA, kLeft, 61, 15},
              {a ? kTextA : kTextB, kLeft, 61, 63},
              {a ? kTextRb : kTextRa, kCentred, 136, 12},
              {a ? kTextFaE : kTextFbE, kRight, 141, kind == 3 ? 69 : 76}};
  if (kind == 4) l.push_back({a ? kTextVaE : kTextVbE, kRight, 139, 62});
  l.insert(l.end(), {{kTextRy, kCentred, 206, 48},
                     {kTextE, kLeft, 61, 76},
                     {kTextL, kLeft, 115, 32},
                     {kTextLx, kLeft, 90, 40},
                     {kTextLy, kLeft, 160, 40},
                     {kTextRx, kCentred, kind == 3 ? 102 : 99, 65}});
  return l;
}

// LabelResistanceWires(x, y, 1).
Labels ResistanceWires() {
  return {{kTextB, kLeft, 61, -4},
          {kTextA, kLeft, 61, 28},
          {kTextE, kLeft, 61, 57},
          {kTextRb, kCentred, 137, -5},
          {kTextRa, kCentred, 137, 27}};
}

// The wire letters of the test frames: B, A, E at (dx, dy) from (x, y).
Labels WireLetters(int32_t dx, int32_t yb, int32_t ya, int32_t ye) {
  return {{kTextB, kLeft, dx, yb}, {kTextA, kLeft, dx, ya}, {kTextE, kLeft, dx, ye}};
}

struct Placed {
  int32_t image;
  int32_t x, y;
};
struct LabelSet {
  Labels labels;
  int32_t x, y;  // the point the labels are relative to
};
struct Cleared {
  int32_t x, y, width, height;
};
struct Scene {
  const char* caption;
  std::vector<Placed> images;
  int32_t boxMode = 0, boxX = 0, boxY = 0;  // the instrument box (0: none)
  std::vector<Cleared> cleared;             // white areas before the box
  std::vector<LabelSet> labels;
  int32_t instructions = 0;  // first of the two instruction lines, centred at y 175 and 187
  int32_t instructionsY = 175;
};

Labels Shifted(const Labels& labels, int32_t dx, int32_t dy) {
  Labels out = labels;
  for (Label& l : out) l.dx += dx, l.dy += dy;
  return out;
}

// The instrument's box on a connection picture, at the place and size the mode gives it.
void InstrumentBoxStandIn(int32_t mode, int32_t x, int32_t y) {
  int32_t bx = x - 14, by = y, height = 80, nameX = x + 18, nameY = y + 12;
  if (mode == 107 || mode == 109 || mode == 110 || mode == 111 || mode == 117) {
    bx = x - 65, by = y - 6, nameX = x - 34, nameY = y + 6;
  }
  if (mode == 112 || mode == 113) height = 90;
  if (mode == 120) by = y + 4, height = 94, nameY = y + 18;
  FillBox(bx, by, 65, height, 8);
  DrawFrame(bx, by, 65, height, 1);
  SetNormalColours();
  drawState.background = 8;  // white text cells on the black box
  SetCursor(nameX, nameY);
  PutTextCentred(kTextKorvan);
  if (mode == 112 || mode == 113 || mode == 120) {
    SetCursor(x + 25, y + 40);
    PutText(TX_DC);
  }
  if (mode == 107 || mode == 111 || mode == 117 || mode == 112 || mode == 113 || mode == 120) {
    const bool right = mode == 112 || mode == 113 || mode == 120;
    SetCursor(right ? x + 18 : x - 34, mode == 120 ? y + 82 : right ? y + 76 : y + 60);
    PutTextCentred(kTextSensitive);
  }
  SetNormalColours();
}

void PutLabel(const Label& label, int32_t x, int32_t y) {
  SetCursor(x + label.dx, y + label.dy);
  if (label.align == kLeft) PutText(label.text);
  if (label.align == kRight) PutTextRight(label.text);
  if (label.align == kCentred) PutTextCentred(label.text);
  if (label.blank) DrawChar(' ');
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
               {{MurrayBridge(true, false, 0), 40, 55}},
               kTextJoinEnds});
  for (int wire : {0, 1}) {
    s.push_back(
        {wire == 0 ? "112 Murray result: 201 + 202" : "112 Murray result wire b: 1201 + 202",
         {{wire == 0 ? 201 : 1201, 40, 30}, {202, 104, 49}},
         112,
         45,
         34,
         {},
         {{MurrayBridge(true, true, wire), 40, 30}}});
  }
  for (int wire : {0, 1}) {
    s.push_back({wire == 0 ? "112 Murray with voltages: 270" : "112 Murray voltages wire b: 1270",
                 {{wire == 0 ? 270 : 1270, 40, 30}},
                 112,
                 45,
                 34,
                 {},
                 {{MurrayVoltages(wire), 40, 30}}});
  }
  // Kuepfmueller: start, far-end prompt, result, with voltages.
  s.push_back({"113 Kupfmuller start: 203",
               {{203, 40, 60}},
               113,
               45,
               60,
               {},
               {{KupfmuellerBridge(true, false), 112, 60}},
               kTextOpenEnds});
  s.push_back({"113 Kupfmuller far ends joined: 203 + 214",
               {{203, 40, 60}, {214, 256, 72}},
               113,
               45,
               60,
               {{40, 64, 56, 81}},
               {{KupfmuellerBridge(true, false), 112, 60}}});
  s.push_back({"113 Kupfmuller result: 203 + 204",
               {{203, 32, 30}, {204, 96, 49}},
               113,
               37,
               30,
               {{32, 33, 56, 81}},
               {{KupfmuellerBridge(true, true), 104, 30}}});
  s.push_back({"113 Kupfmuller with voltages: 271",
               {{271, 32, 30}},
               113,
               37,
               30,
               {{32, 33, 56, 81}},
               {{KupfmuellerVoltages(), 104, 30}}});
  // Three-point: start, results for wire a and b, with and without voltages.
  s.push_back({"120 3-point start: 215",
               {{215, 40, 60}},
               120,
               45,
               55,
               {},
               {{ThreePointBridge(1, 0), 40, 60}},
               kTextJoinEnds});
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
                 {{ThreePointBridge(r.kind, r.wire), 40, 30}}});
  }
  // Cable parameter tests.
  s.push_back({"105 loop resistance: 225",
               {{225, 40, 45}},
               105,
               45,
               45,
               {},
               {{ResistanceWires(), 40, 45}}});
  for (int32_t image : {256, 255}) {
    Labels l = WireLetters(9, -10, 22, 51);
    l.insert(l.end(), {{kTextRb, kLeft, 76, -12}, {kTextRa, kLeft, 76, 20}});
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
         kTextOpenEnds,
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
                 {{{{kTextRiso, kLeft, 150, 0},
                    {twoPole ? kTextRAE : kTextRaE, kRight, 18, 44},
                    {twoPole ? kTextRBE : kTextRbE, kLeft, 270, 44}},
                   16,
                   30}}});
  }
  {
    Labels l = WireLetters(5, -12, 20, 49);
    l.push_back({kTextCm, kLeft, 78, 13});
    s.push_back({"109 mutual capacitance: 257",
                 {{257, 88, 45}},
                 109,
                 88,
                 45,
                 {},
                 {{l, 88, 45}},
                 kTextOpenEnds});
  }
  s.push_back({"109 mutual capacitance result: 259",
               {{259, 0, 40}},
               0,
               0,
               0,
               {{0, 40, 100, 100}, {200, 40, 100, 100}},
               {{{{kTextCm, kCentred, 155, 0}}, 0, 40}}});
  for (int32_t method : {283, 284, 285}) {
    Labels l = WireLetters(5, -10, 22, 51);
    l.insert(l.end(),
             {{kTextCab, kLeft, 63, 12}, {kTextCaE2, kLeft, 49, 43}, {kTextCbE2, kLeft, 122, 43}});
    s.push_back({method == 283   ? "110 2 wire & GND start: 258 + 283"
                 : method == 284 ? "110 2 pole: 258 + 284"
                                 : "110 physical: 258 + 285",
                 {{258, 88, 45}, {method, 115, 125}},
                 110,
                 88,
                 45,
                 {},
                 {{l, 88, 45}},
                 kTextOpenEnds});
  }
  s.push_back({"110 with short circuit: 259",
               {{259, 16, 35}},
               0,
               0,
               0,
               {},
               {{{{kTextWithShortCircuit, kCentred, 144, -14},
                  {kTextCm, kCentred, 155, 0},
                  {kTextCaE, kRight, 18, 42},
                  {kTextCbE, kLeft, 270, 42}},
                 16,
                 35}}});
  s.push_back(
      {"110 2 pole capacitances: 279",
       {{279, 16, 35}},
       0,
       0,
       0,
       {},
       {{{{kTextCm, kCentred, 155, 0}, {kTextCAE, kRight, 18, 42}, {kTextCBE, kLeft, 270, 42}},
         16,
         35}}});
  s.push_back(
      {"110 physical capacitances: 280",
       {{280, 96, 35}},
       0,
       0,
       0,
       {},
       {{{{kTextCab, kCentred, 145, 8}, {kTextCaE2, kRight, 106, 46}, {kTextCbE2, kLeft, 180, 46}},
         16,
         35}}});
  {
    Labels l = WireLetters(5, -11, 21, 50);
    l.insert(l.end(), {{kTextCaE2, kRight, 74, 42}, {kTextCbE2, kLeft, 110, 42}});
    s.push_back({"111 capacitive balance: 260",
                 {{260, 88, 45}},
                 111,
                 88,
                 45,
                 {},
                 {{l, 88, 45}},
                 kTextOpenEnds});
  }
  for (int flag : {1, 0}) {
    const bool a = flag == 1;
    Labels l = {{a ? kTextB : kTextA, kLeft, 5, -11},
                {a ? kTextA : kTextB, kLeft, 5, 21},
                {kTextE, kLeft, 5, 50},
                {a ? kTextCaE2 : kTextCbE2, kRight, 62, 43},
                {a ? kTextCbE2 : kTextCaE2, kLeft, 129, 43}};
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
                 a ? kTextOpenEnds : kTextJoinEnds});
  }
  // The voltage headers side by side (each screen draws one at (22, 156)).
  {
    Scene h{"voltage headers: 223 a-b, 224 a-E, 221 b-E, 222 all", {}, 0, 0, 0, {}, {}};
    const int32_t ids[] = {223, 224, 221, 222};
    for (int k = 0; k < 4; ++k) {
      const int32_t dx = k * 78 - 10, dy = -120;
      h.images.push_back({ids[k], 22 + dx, 156 + dy});
      h.labels.push_back({{{kTextSmallB, kLeft, 18, 155},
                           {kTextB, kLeft, 62, 155},
                           {kTextSmallA, kLeft, 18, 170},
                           {kTextA, kLeft, 62, 170},
                           {kTextE, kLeft, 62, 185}},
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
  return s;
}

constexpr int kColumns = 4, kGutter = 4;

void DrawScene(const Scene& scene) {
  ResetAllState();
  SetNormalColours();
  FillBox(0, 0, kLcdWidth, kLcdHeight, 15);
  for (const Placed& p : scene.images) DrawImage(p.image, p.x, p.y);
  for (const Cleared& c : scene.cleared) FillBox(c.x, c.y, c.width, c.height, 15);
  if (scene.boxMode != 0) InstrumentBoxStandIn(scene.boxMode, scene.boxX, scene.boxY);
  for (const LabelSet& set : scene.labels)
    for (const Label& l : set.labels) PutLabel(l, set.x, set.y);
  if (scene.instructions != 0) {
    SetCursor(160, scene.instructionsY);
    PutTextCentred(scene.instructions);
    SetCursor(160, scene.instructionsY + 12);
    PutTextCentred(scene.instructions + 1);
  }
  SelectFont(0);
  SetGreyColours();
  SetCursor(2, 229);
  PutString(scene.caption);
  SelectFont(2);
  SetNormalColours();
}

RgbImage Sheet() {
  const std::vector<Scene> scenes = Scenes();
  const int rows = (static_cast<int>(scenes.size()) + kColumns - 1) / kColumns;
  RgbImage sheet;
  sheet.width = kColumns * (kLcdWidth + kGutter) + kGutter;
  sheet.height = rows * (kLcdHeight + kGutter) + kGutter;
  sheet.rgb.assign(static_cast<size_t>(sheet.width) * sheet.height * 3, 96);
  for (size_t k = 0; k < scenes.size(); ++k) {
    DrawScene(scenes[k]);
    const int x0 = kGutter + static_cast<int>(k) % kColumns * (kLcdWidth + kGutter);
    const int y0 = kGutter + static_cast<int>(k) / kColumns * (kLcdHeight + kGutter);
    for (int y = 0; y < kLcdHeight; ++y) {
      for (int x = 0; x < kLcdWidth; ++x) {
        const PaletteColour& c = lcdPalette[lcd.frame[y * kLcdWidth + x] & 15];
        uint8_t* p = &sheet.rgb[(static_cast<size_t>(y0 + y) * sheet.width + x0 + x) * 3];
        p[0] = c.red, p[1] = c.green, p[2] = c.blue;
      }
    }
  }
  return sheet;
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
  const std::string path = std::string(KORVAN_SOURCE_DIR) + "/tests/golden/diagrams_sheet.png";
  const RgbImage sheet = Sheet();
  if (std::getenv("KORVAN_UPDATE_GOLDEN") != nullptr) {
    EXPECT_EQ(WriteRgbPng(path, sheet), "");
    return;
  }
  RgbImage golden;
  ASSERT_EQ(ReadRgbPng(path, golden), "");
  ASSERT_EQ(golden.width, sheet.width);
  ASSERT_EQ(golden.height, sheet.height);
  EXPECT_TRUE(golden.rgb == sheet.rgb) << path << " differs from the pictures as built";
}

}  // namespace
