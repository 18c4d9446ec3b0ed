#include "host/web/web_platform.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "app/cli/runner.h"
#include "firmware/firmware_main.h"
#include "firmware/reset_all.h"
#include "host/clocks.h"
#include "host/headless/frame_image.h"
#include "host/instrument_session.h"
#include "host/instrument_view.h"
#include "host/key_queue.h"
#include "host/line_description.h"
#include "host/movie.h"
#include "host/power.h"
#include "host/power_cycle.h"
#include "host/screen_text.h"
#include "ui/clock.h"

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();
constexpr LocalDateTime kClock = {2026, 3, 14, 9, 26, 53};

// A page on simulated time: a wait moves the time on to its end or to the next event the test
// has planned, and the run ends (HostQuit) when a wait would pass the end of the test.
class SimulatedPage : public PageBridge {
 public:
  double NowMs() override { return now; }
  void Sleep(double ms) override {
    sleeps.push_back(ms);
    if (!arrived.empty()) return;
    double until = ms < 0 ? kForever : now + ms;
    if (!planned.empty() && planned.front().first < until) until = planned.front().first;
    if (until > end) throw HostQuit{0};
    now = until;
    while (!planned.empty() && planned.front().first <= now) {
      arrived.push_back(planned.front().second);
      planned.pop_front();
    }
  }
  bool TakeEvent(PageEvent& event) override {
    if (arrived.empty()) return false;
    event = arrived.front();
    arrived.pop_front();
    return true;
  }
  void Paint(const LcdPixel* frame) override {
    ++paints;
    lit = frame != nullptr;
  }
  bool Confirm(const char*, const char*) override { return true; }
  void Alert(const char* caption, const char* text) override {
    alerts.push_back(std::string(caption) + ": " + text);
  }
  void SetCheck(int command, bool checked) override { checks.emplace_back(command, checked); }
  void ShowKey(int key, bool down) override { shownKeys.emplace_back(key, down); }
  void ShowNote(const std::string& text) override { notes.push_back(text); }
  std::string LanguageTag() override { return language; }
  LocalDateTime LocalTime() override { return kClock; }

  // An event of the user at page time ms (planned in time order).
  void At(double ms, PageEvent::Kind kind, int value) { planned.push_back({ms, {kind, value}}); }

  double now = 0;
  double end = kForever;
  std::deque<std::pair<double, PageEvent>> planned;
  std::deque<PageEvent> arrived;
  std::vector<double> sleeps;
  std::vector<std::string> alerts, notes;
  std::vector<std::pair<int, bool>> checks, shownKeys;
  std::string language = "en-GB";
  int paints = 0;
  bool lit = false;
};

class WebPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllState(); }
  void TearDown() override {
    SetFirmwareEntry(nullptr);
    SetPlatform(nullptr);
  }

  // Opens the page as the browser does (clock, then the fragment) and runs the power-cycle loop
  // with the firmware until page time endMs. Returns the display as it is then.
  std::vector<uint8_t> RunPage(SimulatedPage& page, WebPlatform& platform,
                               const std::string& fragment, double endMs,
                               FirmwareEntryFn firmware = FirmwareMain) {
    page.end = endMs;
    InstrumentSession session(platform, firmware, ResetAllState);
    session.Run([&] {
      SetClockFromPc();
      EXPECT_EQ(platform.OpenFragment(fragment), "");
    });
    return CurrentDisplayIndices();
  }

  // korvan-cli's display at the end of the same keys as a script.
  static std::vector<uint8_t> RunCli(const std::string& script, int language) {
    RunOptions options;
    options.scriptText = script;
    options.clock = kClock;
    options.localeLanguage = language;
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
    return CurrentDisplayIndices();
  }
};

TEST_F(WebPlatformTest, ALinkShowsWhatKorvanCliShowsForTheSameKeys) {
  struct Case {
    const char* fragment;
    const char* script;
    int language;
    double endMs;  // korvan-cli ends 300 ms after the last key, 100 ms after the clock is set
  };
  const Case cases[] = {
      {"#keys=power,wait:3s", "power\nwait 3s\n", 0x09, 3400},
      {"#lang=de&keys=power,wait:2s,down,down,enter", "power\nwait 2s\ndown\ndown\nenter\n", 0x07,
       3300},
      {"#keys=power,wait:2s,hold:down:1500ms,enter", "power\nwait 2s\nhold down 1500ms\nenter\n",
       0x09, 4500},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> cli = RunCli(c.script, c.language);
    const std::vector<std::string> cliTexts = [] {
      std::vector<std::string> t;
      for (const VisibleText& v : DisplayedTexts()) t.push_back(v.text);
      return t;
    }();
    ResetAllState();
    SimulatedPage page;
    WebPlatform platform(page);
    const std::vector<uint8_t> web = RunPage(page, platform, c.fragment, c.endMs);
    std::vector<std::string> webTexts;
    for (const VisibleText& v : DisplayedTexts()) webTexts.push_back(v.text);
    EXPECT_EQ(webTexts, cliTexts) << c.fragment;
    EXPECT_TRUE(web == cli) << c.fragment;
    EXPECT_TRUE(page.lit) << c.fragment;
    SetPlatform(nullptr);
  }
}

// Keys the firmware read, in order, for the tests of key input.
std::vector<KeyIndex> readKeys;
void RecordKeys() {
  for (;;) readKeys.push_back(ReadKeyIndex());
}

TEST_F(WebPlatformTest, AHeldButtonRepeatsAsItsRepeatModeSays) {
  readKeys.clear();
  SimulatedPage page;
  WebPlatform platform(page);
  page.At(1000, PageEvent::ButtonDown, KiPower);
  page.At(1100, PageEvent::ButtonUp, KiPower);
  page.At(2000, PageEvent::ButtonDown, KiUp);
  page.At(3450, PageEvent::ButtonUp, KiUp);  // after repeats at 2500, 2600, ... 3400
  page.At(4000, PageEvent::ButtonDown, KiEnter);
  page.At(5000, PageEvent::ButtonUp, KiEnter);
  page.At(5100, PageEvent::PcKey, 40);         // the down arrow key: its virtual-key code
  page.At(5200, PageEvent::PcCharacter, '8');  // the ? key carries the 8
  RunPage(page, platform, "", 6000, RecordKeys);
  const std::vector<KeyIndex> want = {KiUp,     KiUp,    KiUp,     KiUp,     KiUp,
                                      KiUp,     KiUp,    KiUpHeld, KiUpHeld, KiUpHeld,
                                      KiUpHeld, KiEnter, KiDown,   KiHelp};
  EXPECT_EQ(readKeys, want);
  // A link of these keys replays them, the hold as a hold.
  EXPECT_EQ(platform.LinkFragment(),
            "lang=en-GB&keys=power,wait:0.7s,hold:up:1450ms,wait:0.3s,enter,wait:0.8s,down,help");
}

TEST_F(WebPlatformTest, TheLinkOfThePressedKeysOpensTheSameScreen) {
  std::string link;
  std::vector<uint8_t> pressed;
  std::vector<std::string> pressedTexts;
  {
    SimulatedPage page;
    WebPlatform platform(page);
    page.language = "de-DE";
    page.At(100, PageEvent::PcKey, 123);  // F12: power, when a link's first key would come
    page.At(4000, PageEvent::ButtonDown, KiDown);
    page.At(4080, PageEvent::ButtonUp, KiDown);
    page.At(5000, PageEvent::PcKey, 13);  // Enter
    page.At(7000, PageEvent::ButtonDown, KiDown);
    page.At(8150, PageEvent::ButtonUp, KiDown);
    pressed = RunPage(page, platform, "", 10000);
    for (const VisibleText& v : DisplayedTexts()) pressedTexts.push_back(v.text);
    link = platform.LinkFragment();
    SetPlatform(nullptr);
  }
  EXPECT_EQ(link,
            "lang=de-DE&keys=power,wait:3.6s,down,wait:0.7s,enter,wait:1.7s,"
            "hold:down:1150ms");
  ResetAllState();
  SimulatedPage page;
  page.language = "en";  // the link's language wins over the browser's
  WebPlatform platform(page);
  const std::vector<uint8_t> replayed = RunPage(page, platform, "#" + link, 10000);
  EXPECT_TRUE(replayed == pressed);
  std::vector<std::string> replayedTexts;
  for (const VisibleText& v : DisplayedTexts()) replayedTexts.push_back(v.text);
  EXPECT_GT(pressedTexts.size(), 3u);  // a lit screen with a menu, not a dark one
  EXPECT_EQ(replayedTexts, pressedTexts);
  // The keys of the link went down and up on the panel.
  EXPECT_EQ(page.shownKeys.front(), std::make_pair(static_cast<int>(KiPower), true));
  EXPECT_EQ(page.shownKeys.back(), std::make_pair(static_cast<int>(KiDown), false));
}

TEST_F(WebPlatformTest, WhileOffTheWaitHasNoLimitAndTheClocksCatchUp) {
  SimulatedPage page;
  WebPlatform platform(page);
  page.At(10020, PageEvent::ButtonDown, KiEsc);  // does nothing while off, but wakes the page
  SetPlatform(&platform);
  const uint32_t seconds = GetSecondsCounter();
  page.end = 10020;
  PumpMessages();
  EXPECT_EQ(page.sleeps, std::vector<double>{-1});
  EXPECT_EQ(GetSecondsCounter(), seconds + 10);
  EXPECT_EQ(clocks.tickCount, 10000u / 50 * 5);
  // Switched on, the 50 ms timer is due again.
  powerRecord.state = PowerOn;
  page.sleeps.clear();
  page.end = 10100;
  PumpMessages();
  ASSERT_EQ(page.sleeps.size(), 1u);
  EXPECT_DOUBLE_EQ(page.sleeps[0], 30);
}

TEST_F(WebPlatformTest, ABadLinkIsNamedAndNotPlayed) {
  SimulatedPage page;
  WebPlatform platform(page);
  SetPlatform(&platform);
  EXPECT_EQ(platform.OpenFragment("#keys=power,shot:x.png"),
            "The link's keys are not played: step 2: a link plays keys, holds and waits only: a "
            "link takes key names, digits, type:DIGITS, hold:KEY:DURATION and wait:DURATION");
  EXPECT_FALSE(platform.PlayingLink());
  EXPECT_EQ(platform.OpenFragment("#lang=it&keys=power"), "");
  EXPECT_TRUE(platform.PlayingLink());
  EXPECT_EQ(platform.LocalePrimaryLanguage(), 0x10);
}

// A link's line is a preset: it is connected before the keys play, and a link made on it says so.
TEST_F(WebPlatformTest, ALinksLineIsConnectedAndGoesWithTheNextLink) {
  SimulatedPage page;
  WebPlatform platform(page);
  SetPlatform(&platform);
  EXPECT_EQ(platform.OpenFragment("#lang=de&line=broken-b&keys=power"), "");
  ASSERT_NE(ConnectedLine(), nullptr);
  EXPECT_EQ(ConnectedLine()->name, "broken-b");
  EXPECT_EQ(platform.LinkFragment().rfind("lang=de&line=broken-b", 0), 0u)
      << platform.LinkFragment();
  DisconnectLine();
  EXPECT_EQ(platform.OpenFragment("#line=..%2Fetc%2Fpasswd"),
            "The link's line is not a preset (bad-joint, both-leaky, broken-b, healthy-2km, "
            "induced-80v, insulation-fault, mains-400v) nor exercise:SEED; the demonstration "
            "values stand.");
  EXPECT_EQ(ConnectedLine(), nullptr);
  EXPECT_EQ(platform.LinkFragment().find("line="), std::string::npos);
  // An exercise's hidden line by its seed: a trainer's one link for a class.
  EXPECT_EQ(platform.OpenFragment("#line=exercise%3A7"), "");
  ASSERT_NE(ConnectedLine(), nullptr);
  EXPECT_EQ(ConnectedLine()->name, "exercise:7");
  EXPECT_NE(platform.LinkFragment().find("line=exercise"), std::string::npos)
      << platform.LinkFragment();
  DisconnectLine();
  EXPECT_NE(platform.OpenFragment("#line=exercise%3A7x"), "");
  EXPECT_EQ(ConnectedLine(), nullptr);
}

TEST_F(WebPlatformTest, MovieCommandsFromThePageReachTheHostCore) {
  SimulatedPage page;
  WebPlatform platform(page);
  page.At(100, PageEvent::Command, 92);  // Play without a movie file
  const std::string savedPath = CurrentMovie().file;
  ASSERT_TRUE(SetMovieFile(::testing::TempDir() + "/no-such-movie.dat"));
  RunPage(page, platform, "", 200, RecordKeys);
  ASSERT_TRUE(SetMovieFile(savedPath));
  EXPECT_EQ(page.alerts, std::vector<std::string>{"Warning: Movie not found."});
  EXPECT_TRUE(page.checks.empty());
}

}  // namespace
