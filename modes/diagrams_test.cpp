#include "modes/diagrams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/reset_all.h"
#include "host/lcd.h"
#include "host/screen_text.h"
#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "tests/support/screen_reading.h"
#include "ui/draw.h"
#include "ui/image.h"
#include "ui/screen_frame.h"

namespace {

std::vector<uint8_t> Frame() {
  return std::vector<uint8_t>(lcd.frame, lcd.frame + kLcdWidth * kLcdHeight);
}

// The display with nothing but the image at (column, y).
std::vector<uint8_t> ImageAlone(int32_t id, int32_t column, int32_t y) {
  ClearScreen();
  DrawImageAtColumn(id, column, y);
  return Frame();
}

// Of the pixels where the two candidate drawings differ, how many the screen shares with each.
// A picture drawn from one of them matches it almost everywhere and the other almost nowhere.
// Pixels left of column skipLeft * 8 are not compared (the instrument's box covers them).
void ExpectDrawnFrom(const std::vector<uint8_t>& screen, int32_t expected, int32_t other,
                     int32_t column, int32_t y, int32_t skipLeft = 0) {
  const std::vector<uint8_t> a = ImageAlone(expected, column, y);
  const std::vector<uint8_t> b = ImageAlone(other, column, y);
  int differing = 0, withExpected = 0, withOther = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    if (a[k] == b[k] || static_cast<int>(k % kLcdWidth) < skipLeft * 8) continue;
    ++differing;
    withExpected += screen[k] == a[k];
    withOther += screen[k] == b[k];
  }
  ASSERT_GT(differing, 50) << expected << " and " << other << " look alike";
  EXPECT_GT(withExpected, differing * 8 / 10) << "image " << expected << " not drawn";
  EXPECT_LT(withOther, differing * 2 / 10) << "image " << other << " drawn instead of " << expected;
}

class Diagrams : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    SetMeasMode(MM_MURRAY);
    ClearResults();
  }
  void SetWire(int16_t wire) { MrSetShort(MR_FAULTY_WIRE, wire); }
};

// The Murray result picture (stage 3) at x 40, y 30: which drawing, and which wire letter sits
// on the upper and on the lower wire, by faulty wire.
TEST_F(Diagrams, MurrayResultFollowsTheFaultyWire) {
  const struct {
    int16_t wire;
    int32_t image, mirror;
    const char* upper;  // at (101, 30)
    const char* lower;  // at (101, 78)
    const char* fault;
  } cases[] = {{0, 201, 1201, "B", "A", "F"}, {1, 1201, 201, "A", "B", "F"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wire);
    ClearResults();
    SetWire(c.wire);
    DrawMurrayPicture(12, 40, 30, 3);
    const std::vector<uint8_t> screen = Frame();
    EXPECT_EQ(TextAt(101, 30).substr(0, 1), c.upper);
    EXPECT_EQ(TextAt(101, 78).substr(0, 1), c.lower);
    ExpectDrawnFrom(screen, c.image, c.mirror, 5, 30);
  }
}

// The start picture is never mirrored: the far ends are joined before the fault is known.
TEST_F(Diagrams, MurrayStartPictureIsNotMirrored) {
  SetWire(1);
  DrawMurrayPicture(12, 40, 30, 1);
  ExpectDrawnFrom(Frame(), 201, 1201, 5, 30, 12);
}

TEST_F(Diagrams, VoltageOfAWireSelectsTheVoltagePictures) {
  const struct {
    int16_t mode;
    float vaE2, vbE2;
    int32_t image, other;
    bool voltageLabels;
  } cases[] = {
      {MM_KUEPFMUELLER, 12.5f, NoValue, 271, 203, true},
      {MM_KUEPFMUELLER, NoValue, -3.0f, 271, 203, true},
      {MM_KUEPFMUELLER, NoValue, NoValue, 203, 271, false},
      {MM_MURRAY, 12.5f, NoValue, 270, 201, true},
      {MM_MURRAY, NoValue, NoValue, 201, 270, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.vaE2 << " " << c.vbE2);
    SetMeasMode(c.mode);
    ClearResults();
    MrSetFloat(MR_V_AE2, c.vaE2);
    MrSetFloat(MR_V_BE2, c.vbE2);
    if (c.mode == MM_KUEPFMUELLER) {
      DrawKuepfmuellerPicture(12, 32, 30, 3);
    } else {
      DrawMurrayPicture(12, 40, 30, 3);
    }
    const std::vector<uint8_t> screen = Frame();
    // The voltage labels are the only V on these pictures.
    EXPECT_EQ(OnScreen("V"), c.voltageLabels);
    ExpectDrawnFrom(screen, c.image, c.other, c.mode == MM_KUEPFMUELLER ? 4 : 5, 30);
  }
}

// The Küpfmüller start picture tells to open the far ends; the Murray and 3-point ones to join.
TEST_F(Diagrams, StartPicturesCarryTheirInstruction) {
  SetMeasMode(MM_KUEPFMUELLER);
  DrawKuepfmuellerPicture(12, 40, 60, 1);
  EXPECT_TRUE(OnScreen("OPEN THE FAR ENDINGS OF WIRES"));
  SetMeasMode(MM_THREE_POINT);
  Draw3PointPicture(12, 40, 60);
  EXPECT_TRUE(OnScreen("JOIN THE FAR ENDINGS OF WIRES"));
  ExpectDrawnFrom(Frame(), 215, 216, 5, 60);
}

// The instrument's box names the input mode where the mode measures with either input.
TEST_F(Diagrams, InstrumentBoxNamesTheInputMode) {
  const struct {
    int16_t mode, input;
    const char* shown;
  } cases[] = {{MM_MURRAY, kInputHighSensitivity, "Sensitive"},
               {MM_MURRAY, kInputNoiseProtected, "Protected"},
               {MM_THREE_POINT, 0, "Sensitive"},  // the input mode of a fresh start
               {MM_RDIFF, kInputNoiseProtected, "Protected"},
               {MM_LOOP, kInputNoiseProtected, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    SetMeasMode(c.mode);
    ClearResults();
    MrSetShort(MR_INPUT_MODE, c.input);
    ClearScreen();
    DrawInstrumentBox(100, 60);
    EXPECT_TRUE(OnScreen("KORVAN"));
    const std::string shown = c.shown;
    EXPECT_EQ(OnScreen("Sensitive"), shown == "Sensitive");
    EXPECT_EQ(OnScreen("Protected"), shown == "Protected");
  }
}

// The texts of the box stand on white cells in the black box: the column left of each is white,
// so a first letter with its stroke in column 0 stays apart from the box ("KORVAN", "DC",
// "Protected").
TEST_F(Diagrams, InstrumentBoxTextsStandClearOfTheBox) {
  for (int16_t variant : {0, 1}) {
    SetMeasMode(MM_KUEPFMUELLER);
    ClearResults();
    MrSetShort(MR_VARIANT, variant);
    MrSetShort(MR_INPUT_MODE, kInputNoiseProtected);
    ClearScreen();
    DrawInstrumentBox(100, 60);
    int texts = 0;
    for (const VisibleText& t : VisibleTexts()) {
      ++texts;
      for (int y = t.y; y < t.y + t.height; ++y)
        EXPECT_EQ(lcd.frame[y * kLcdWidth + t.x - 1], 15) << t.text << " row " << y;
    }
    EXPECT_EQ(texts, 3) << "KORVAN, DC or AC, Protected";
  }
}

}  // namespace
