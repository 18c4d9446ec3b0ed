#include "results/wlan_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/key_queue.h"
#include "host/nv_words.h"
#include "host/screen_text.h"
#include "settings/settings_store.h"
#include "tests/support/all_state_reset_fixture.h"
#include "ui/catalogue.h"

namespace {

// The digit keys: 2 carries ABC, 3 DEF.
constexpr int kDigit2 = 2, kDigit3 = 3;
constexpr uint64_t kListShownMs = 1100;  // after the one-second scan

class WlanScreenTest : public AllStateResetFixture {
 protected:
  // Presses the keys 200 ms apart, the first when the network list is up.
  uint64_t Keys(const std::vector<int>& keys, uint64_t from = kListShownMs) {
    for (int k : keys) {
      PressAt(from, k);
      from += 200;
    }
    return from;
  }
  // "x,y:text", with a * for highlighted runs, below the title.
  void LookAt(uint64_t ms) {
    At(ms, [this] {
      std::vector<std::string> texts;
      for (const VisibleText& t : VisibleTexts()) {
        if (t.y < 20) continue;  // the status line and the title
        texts.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + ":" + t.text +
                        (t.highlighted ? "*" : ""));
      }
      looks.push_back(texts);
      numeric.push_back(NumericMode());
    });
  }
  static std::string StoreText(uint32_t first) {
    std::string text;
    for (uint32_t w = first; w < first + 16; ++w) {
      auto word = static_cast<uint16_t>(NvReadWord(w));
      text += static_cast<char>(word & 0xFF);
      text += static_cast<char>(word >> 8);
    }
    return text;
  }
  std::vector<std::vector<std::string>> looks;
  std::vector<bool> numeric;
};

using Texts = std::vector<std::string>;

TEST_F(WlanScreenTest, ScansThenListsTheThreeNetworksWithWhatEachNeeds) {
  LookAt(500);
  //     network2 network3 stays  network2 network1 stays
  Keys({KiDown, KiDown, KiDown, KiUp, KiUp, KiUp, KiEsc});
  for (uint64_t t = kListShownMs - 50; t < kListShownMs + 1200; t += 200) LookAt(t);
  EXPECT_EQ(WlanScreen(TX_WLAN), 0);
  ASSERT_EQ(looks.size(), 8u);
  EXPECT_EQ(looks[0], (Texts{"1,35:SCANNING NETWORKS"}));
  const Texts network1 = {"10,20:SELECT NETWORK", "10,35:network1*", "10,46:network2",
                          "10,57:network3",       "10,160:PASSWORD", "10,180:*********"};
  const Texts network2 = {"10,20:SELECT NETWORK", "10,35:network1", "10,46:network2*",
                          "10,57:network3", "10,160:PASSWORD"};
  const Texts network3 = {"10,20:SELECT NETWORK", "10,35:network1", "10,46:network2",
                          "10,57:network3*", "10,160:OPEN"};
  const Texts expected[] = {network1, network2, network3, network3, network2, network1, network1};
  for (size_t i = 0; i < 7; ++i) {
    Texts got = looks[i + 1];
    got[0].replace(0, got[0].find(','), "10");  // the centred title's x depends on the font
    EXPECT_EQ(got, expected[i]) << "look " << i + 1;
  }
}

TEST_F(WlanScreenTest, AnOpenNetworkConnectsWithoutAPasswordAndShowsTheAddress) {
  std::memcpy(wlanSettings.address, "10.1.2.3", 9);
  LookAt(kListShownMs + 500);   // connecting
  LookAt(kListShownMs + 1800);  // the address page
  uint64_t end = Keys({KiDown, KiDown, KiEnter});
  Keys({KiEnter, KiDown, KiEsc}, end + 1600);  // only ESC leaves the address page
  LookAt(end + 1900);
  EXPECT_EQ(WlanScreen(TX_WLAN), 0);
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_EQ(looks[0].back(), "10,200:CONNECTING TO NETWORK");
  EXPECT_EQ(looks[0][looks[0].size() - 2], "10,160:OPEN");
  EXPECT_EQ(looks[1], (Texts{"10,40:Use this URL in your browser:", "10,60:http://10.1.2.3"}));
  EXPECT_EQ(looks[2], looks[1]);  // ENTER and Down changed nothing
  for (uint32_t w = kNvNetworkName; w < kNvNetworkPassword + 16; ++w)
    EXPECT_EQ(NvReadWord(w), 0) << w;  // nothing asked, nothing stored
}

TEST_F(WlanScreenTest, ATypedPasswordIsStoredWithTheNameAndTheNextOpeningStartsFresh) {
  // network2, ENTER, type A D A (2, 3, 2: each a new tap), ENTER, then ESC on the address page.
  uint64_t end = Keys({KiDown, KiEnter, kDigit2, kDigit3, kDigit2, KiEnter});
  LookAt(end - 300);  // the entry before its ENTER
  LookAt(end + 300);  // connecting
  Keys({KiEsc}, end + 1500);
  EXPECT_EQ(WlanScreen(TX_WLAN), 0);
  EXPECT_EQ(StoreText(kNvNetworkName), std::string("network2") + std::string(24, '\0'));
  EXPECT_EQ(StoreText(kNvNetworkPassword), std::string("ADA") + std::string(29, '\0'));
  EXPECT_STREQ(wlan.rememberedName, "network2");
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_TRUE(numeric[0]);  // the digit keys type while the entry runs
  EXPECT_FALSE(numeric[1]);
  EXPECT_EQ(looks[1].back(), "10,200:CONNECTING TO NETWORK");
  EXPECT_EQ(looks[1][looks[1].size() - 2], "10,180:***");  // the password is masked once typed

  // Opened again: network1 with the demonstration password is remembered, not the store.
  looks.clear();
  platform.ClearQuit();
  const uint64_t now = platform.Now();
  LookAt(now + kListShownMs);
  Keys({KiEsc}, now + kListShownMs + 100);
  EXPECT_EQ(WlanScreen(TX_WLAN), 0);
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_EQ(looks[0].back(), "10,180:*********");
  EXPECT_EQ(looks[0][1], "10,35:network1*");
  EXPECT_EQ(StoreText(kNvNetworkPassword), std::string("ADA") + std::string(29, '\0'));
}

TEST_F(WlanScreenTest, EscInThePasswordEntryLeavesTheStoreAsItWas) {
  for (uint32_t w = kNvNetworkName; w < kNvNetworkPassword + 16; ++w)
    NvWords[w] = static_cast<int16_t>(w);
  LookAt(kListShownMs + 100);
  uint64_t end = Keys({KiEnter, kDigit2, kDigit3, KiEsc});
  EXPECT_EQ(WlanScreen(TX_WLAN), 0);
  for (uint32_t w = kNvNetworkName; w < kNvNetworkPassword + 16; ++w)
    EXPECT_EQ(NvReadWord(w), static_cast<int16_t>(w)) << w;
  EXPECT_STREQ(wlan.rememberedPassword, wlanSettings.demoPassword);
  EXPECT_FALSE(NumericMode());
  // The entry starts empty: the remembered password is gone from its field.
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_EQ(looks[0].back(), "10,160:PASSWORD");
  EXPECT_TRUE(numeric[0]);
  EXPECT_LT(platform.Now(), end);  // no connecting wait: the screen ended at once
}

TEST_F(WlanScreenTest, APasswordOfThirtyTwoCharactersFillsItsWordsExactly) {
  NvWords[kNvNetworkPassword + 16] = 0x1234;  // the word after the password is not its own
  std::vector<int> keys = {KiEnter};
  for (int i = 0; i < 33; ++i) keys.push_back(i % 2 ? kDigit3 : kDigit2);  // one too many
  keys.push_back(KiEnter);
  uint64_t end = Keys(keys);
  Keys({KiEsc}, end + 1500);
  WlanScreen(TX_WLAN);
  std::string expected;
  for (int i = 0; i < 16; ++i) expected += "AD";
  EXPECT_EQ(StoreText(kNvNetworkPassword), expected);
  EXPECT_EQ(NvReadWord(kNvNetworkPassword + 16), 0x1234);
  EXPECT_EQ(std::string(wlan.rememberedPassword), expected);
}

TEST_F(WlanScreenTest, TheDemonstrationPasswordIsASettingWithANineCharacterDefault) {
  EXPECT_EQ(std::strlen(wlanSettings.demoPassword), 9u);
  EXPECT_NE(wlanSettings.address[0], '\0');
  std::strcpy(wlanSettings.demoPassword, "abcd");
  LookAt(kListShownMs);
  Keys({KiEsc}, kListShownMs + 100);
  WlanScreen(TX_WLAN);
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_EQ(looks[0].back(), "10,180:****");
  ResetWlanSettings();
  EXPECT_EQ(std::strlen(wlanSettings.demoPassword), 9u);
}

}  // namespace
