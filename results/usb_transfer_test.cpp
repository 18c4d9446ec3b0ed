#include "results/usb_transfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/firmware_main.h"
#include "host/lcd.h"
#include "host/nv_words.h"
#include "host/screen_text.h"
#include "menus/menu_engine.h"
#include "tests/support/host_fixture.h"
#include "ui/catalogue.h"

namespace {

constexpr int32_t kReportRowY = 214, kSoftKeyLabelRowY = 228;

// What the screen shows at one moment: the soft-key labels, the YES/NO row, the current item.
struct Look {
  std::vector<std::string> softKeys, reportRow;
  std::string current;
  std::vector<int32_t> frame;
};

class UsbTransferTest : public HostFixture {
 protected:
  // The screen runs as the handler of a main-menu item, one level down.
  void SetUp() override {
    HostFixture::SetUp();
    menuState.depth = 1;
  }
  // Presses the keys 200 ms apart from 100 ms on and looks at the screen first and after each
  // key but the last, which leaves the screen.
  void Keys(const std::vector<int>& keys) {
    uint64_t t = 100;
    LookAt(50);
    for (size_t i = 0; i < keys.size(); ++i) {
      PressAt(t, keys[i]);
      if (i + 1 < keys.size()) LookAt(t + 100);
      t += 200;
    }
  }
  void LookAt(uint64_t ms) {
    At(ms, [this] {
      Look look;
      for (const VisibleText& t : VisibleTexts()) {
        if (t.y == kSoftKeyLabelRowY) look.softKeys.push_back(t.text);
        if (t.y == kReportRowY) look.reportRow.push_back(t.text);
        if (t.highlighted) look.current = t.text;
      }
      look.frame.assign(lcd.frame, lcd.frame + kLcdWidth * kLcdHeight);
      looks.push_back(look);
    });
  }
  static std::vector<int16_t> Words() {
    return {NvReadWord(0), NvReadWord(1), NvReadWord(2), NvReadWord(3)};
  }
  std::vector<Look> looks;
};

using Texts = std::vector<std::string>;

TEST_F(UsbTransferTest, FirstOpeningOffersTheThreeReportsSwitchedOff) {
  Keys({KiEsc});
  EXPECT_EQ(UsbStickScreen(TX_USB_STICK), 0);
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_EQ(looks[0].softKeys, (Texts{"PDF", "HTML", "CSV"}));
  EXPECT_EQ(looks[0].reportRow, (Texts{"REPORTS:", "NO", "NO", "NO"}));
  EXPECT_EQ(looks[0].current, "FROM KORVAN TO USB STICK");
  EXPECT_EQ(Words(), (std::vector<int16_t>{0, 0, 0, 0}));
  EXPECT_FALSE(usbTransfer.reportOptionsShown);  // nothing outside this menu shows the report keys
}

TEST_F(UsbTransferTest, EachReportKeyTogglesItsOwnSwitchAndWritesTheFourWords) {
  NvWords[0] = 5;  // the reserved switch is written back as 0
  NvWords[4] = 9;  // the word after the switches is not theirs
  Keys({KiF3, KiF2, KiF4, KiF3, KiEsc});
  UsbStickScreen(TX_USB_STICK);
  ASSERT_EQ(looks.size(), 5u);
  const Texts rows[] = {
      {"REPORTS:", "NO", "YES", "NO"},
      {"REPORTS:", "YES", "YES", "NO"},
      {"REPORTS:", "YES", "YES", "YES"},
      {"REPORTS:", "YES", "NO", "YES"},
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(looks[i + 1].reportRow, rows[i]) << "after key " << i;
    EXPECT_EQ(looks[i + 1].current, "FROM KORVAN TO USB STICK");
    EXPECT_EQ(looks[i + 1].softKeys, (Texts{"PDF", "HTML", "CSV"}));
  }
  EXPECT_EQ(Words(), (std::vector<int16_t>{0, 1, 0, 1}));
  EXPECT_EQ(NvReadWord(4), 9);
}

TEST_F(UsbTransferTest, TheReportKeysBelongToTheFirstItemOnly) {
  NvWords[2] = 1;
  //    second  F2    third  F4    wrap to first
  Keys({KiDown, KiF2, KiDown, KiF4, KiDown, KiEsc});
  UsbStickScreen(TX_USB_STICK);
  ASSERT_EQ(looks.size(), 6u);
  EXPECT_EQ(looks[0].reportRow, (Texts{"REPORTS:", "NO", "YES", "NO"}));
  for (int i : {1, 2, 3, 4}) {
    EXPECT_TRUE(looks[i].softKeys.empty()) << i;
    EXPECT_TRUE(looks[i].reportRow.empty()) << i;
  }
  EXPECT_EQ(looks[1].current, "FROM KORVAN TO USB STICK");  // the parameter sets
  EXPECT_EQ(looks[1].frame, looks[2].frame);                // F2 did nothing
  EXPECT_EQ(looks[3].current, "FROM USB STICK TO KORVAN");
  EXPECT_EQ(looks[3].frame, looks[4].frame);  // nor F4
  EXPECT_EQ(looks[5].softKeys, (Texts{"PDF", "HTML", "CSV"}));
  EXPECT_EQ(looks[5].reportRow, (Texts{"REPORTS:", "NO", "YES", "NO"}));
  EXPECT_EQ(looks[5].frame, looks[0].frame);  // back to the screen as it opened
  EXPECT_EQ(Words(), (std::vector<int16_t>{0, 0, 1, 0}));
}

TEST_F(UsbTransferTest, EnterOnAnItemStaysOnTheSameScreen) {
  Keys({KiEnter, KiDown, KiDown, KiEnter, KiUp, KiEnter, KiEsc});
  EXPECT_EQ(UsbStickScreen(TX_USB_STICK), 0);
  ASSERT_EQ(looks.size(), 7u);
  EXPECT_EQ(looks[1].frame, looks[0].frame);
  EXPECT_EQ(looks[4].frame, looks[3].frame);
  EXPECT_EQ(looks[4].current, "FROM USB STICK TO KORVAN");
  EXPECT_EQ(looks[6].frame, looks[5].frame);
  EXPECT_EQ(Words(), (std::vector<int16_t>{0, 0, 0, 0}));
}

TEST_F(UsbTransferTest, TheSwitchesSurviveAPowerCycle) {
  // Main menu: USB STICK is the fifth item.
  const std::vector<int> open = {KiDown, KiDown, KiDown, KiDown, KiEnter};
  uint64_t t = 100;
  auto press = [&](int key, uint64_t gap = 200) {
    PressAt(t, key);
    t += gap;
  };
  press(KiPower, 3000);
  for (int k : open) press(k);
  press(KiF3);
  LookAt(t);
  press(KiPower, 3000);  // off
  press(KiPower, 3000);  // on again: not a first start
  for (int k : open) press(k);
  LookAt(t);
  RunLoopUntil(t + 100, FirmwareMain);
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_EQ(looks[0].reportRow, (Texts{"REPORTS:", "NO", "YES", "NO"}));
  EXPECT_EQ(looks[1].reportRow, (Texts{"REPORTS:", "NO", "YES", "NO"}));
  EXPECT_EQ(looks[1].softKeys, (Texts{"PDF", "HTML", "CSV"}));
}

}  // namespace
