// Key screens compared pixel for pixel with tests/golden/*.png. After a deliberate change of the
// art, the fonts or a screen, regenerate them (see tests/golden/README.md) and look at them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "app/cli/runner.h"
#include "host/headless/frame_image.h"
#include "host/lcd.h"
#include "host/screen_text.h"
#include "tests/support/rgb_png.h"

namespace {

// One entry per compared screen: the png's name under tests/golden, the headless script that
// reaches the screen from power-off, and the locale language handed to RunHeadless.
struct GoldenScreen {
  const char* name;
  const char* script;
  int localeLanguage = 0x09;  // the PC locale: English unless named
};

// Locale language codes for RunOptions::localeLanguage; a screen that names one is run in that
// language instead of the default 0x09.
constexpr int kGerman = 0x07, kItalian = 0x10, kRussian = 0x19;
constexpr const char* kMainMenu = "power\nwait 3s\n";
// The scripts are shared so that each translated screen is reached by exactly the same keys as its
// English one, and only the language differs.
constexpr const char* kGeneralSettings = "power\nwait 3s\nup\nup\nenter\n";
constexpr const char* kHelpMurray = "power\nwait 3s\ndown\nenter\nhelp\n";
// DATA TRANSFER with HTML switched on; the WLAN network list; its address page.
constexpr const char* kDataTransfer = "power\nwait 3s\ndown\ndown\ndown\ndown\nenter\nf3\n";
// The waits of 1500 ms let instrument time pass after enter before the display is taken; the
// address page repeats that wait after choosing an entry of the list.
constexpr const char* kWlan = "power\nwait 3s\ndown\ndown\ndown\ndown\ndown\nenter\nwait 1500ms\n";
constexpr const char* kWlanAddress =
    "power\nwait 3s\ndown\ndown\ndown\ndown\ndown\nenter\nwait 1500ms\n"
    "down\ndown\nenter\nwait 1500ms\n";

const GoldenScreen kScreens[] = {
    {"splash", "power\n"},
    {"main_menu", kMainMenu},
    {"about", "power\nwait 3s\nup\nenter\n"},
    {"help_murray", kHelpMurray},
    {"general_settings", kGeneralSettings},
    {"main_menu_de", kMainMenu, kGerman},
    {"general_settings_de", kGeneralSettings, kGerman},
    {"main_menu_it", kMainMenu, kItalian},
    {"general_settings_it", kGeneralSettings, kItalian},
    {"main_menu_ru", kMainMenu, kRussian},
    {"general_settings_ru", kGeneralSettings, kRussian},
    {"help_murray_ru", kHelpMurray, kRussian},
    {"data_transfer", kDataTransfer},
    {"data_transfer_ru", kDataTransfer, kRussian},
    {"wlan", kWlan},
    {"wlan_ru", kWlan, kRussian},
    {"wlan_address", kWlanAddress},
};

// Turns the display's palette indices into RGB, three bytes per index in the order
// CurrentDisplayIndices returns them, with the LCD's width and height.
RgbImage DisplayImage() {
  std::vector<uint8_t> indices = CurrentDisplayIndices();
  RgbImage image;
  image.width = kLcdWidth;
  image.height = kLcdHeight;
  for (uint8_t i : indices)
    image.rgb.insert(image.rgb.end(), {lcdPalette[i].red, lcdPalette[i].green, lcdPalette[i].blue});
  return image;
}

// Runs a script from power-off on a fresh instrument with a fixed clock.
void RunScript(const std::string& script, LocalDateTime clock = {2026, 3, 14, 9, 26, 53},
               int localeLanguage = 0x09) {
  // mkstemp rewrites the XXXXXX in place, so the path must be a writable array; the script reaches
  // the runner as a file named in RunOptions::scriptPath.
  char path[] = "/tmp/korvan-golden-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // A short write fails the test here, before the runner is started.
  ASSERT_EQ(write(fd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
  close(fd);
  RunOptions options;
  options.scriptPath = path;
  options.localeLanguage = localeLanguage;
  options.clock = clock;
  std::ostringstream out, err;
  // A nonzero exit status fails the test and shows what the runner wrote to err.
  EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
  unlink(path);
}

TEST(GoldenScreens, MatchTheGoldenPictures) {
  // With KORVAN_UPDATE_GOLDEN set to any value, each screen's png is rewritten from the display
  // and nothing is compared.
  const bool update = std::getenv("KORVAN_UPDATE_GOLDEN") != nullptr;
  for (const GoldenScreen& screen : kScreens) {
    RunScript(screen.script, {2026, 3, 14, 9, 26, 53}, screen.localeLanguage);
    const std::string path =
        std::string(KORVAN_SOURCE_DIR) + "/tests/golden/" + screen.name + ".png";
    RgbImage now = DisplayImage();
    if (update) {
      EXPECT_EQ(WriteRgbPng(path, now), "");
      continue;
    }
    RgbImage golden;
    // ASSERT ends the whole test, so the first missing golden or size mismatch leaves the later
    // screens unchecked.
    ASSERT_EQ(ReadRgbPng(path, golden), "") << screen.name;
    ASSERT_EQ(golden.width, now.width) << screen.name;
    ASSERT_EQ(golden.height, now.height) << screen.name;
    // Exact byte equality: a single pixel of another colour fails the screen.
    EXPECT_TRUE(golden.rgb == now.rgb) << screen.name << " differs from " << path;
  }
}

// The row labels are the texts drawn at x 10; there must be eight, the first at y 35 and the last
// at y 112.
TEST(GoldenScreens, AboutShowsEightRowsFromDeviceTypeToSoftwareVersion) {
  RunScript("power\nwait 3s\nup\nenter\n");
  std::vector<VisibleText> labels;
  for (const VisibleText& t : VisibleTexts())
    if (t.x == 10) labels.push_back(t);
  ASSERT_EQ(labels.size(), 8u);
  EXPECT_EQ(labels.front().text, "DEVICE TYPE");
  EXPECT_EQ(labels.front().y, 35);
  EXPECT_EQ(labels.back().text, "SOFTWARE VERSION");
  EXPECT_EQ(labels.back().y, 112);
}

TEST(GoldenScreens, StatusLineFollowsTheClockOverALeapDay) {
  // Three seconds after start (power, then 2.7 s): 23:59:58 on 29/02 has become the next day.
  RunScript("power\nwait 2700ms\n", {2024, 2, 29, 23, 59, 58});
  bool seen = false;
  // The flag collects over every visible text, so the date may stand anywhere on the screen, but
  // it must match exactly.
  for (const VisibleText& t : VisibleTexts()) seen |= t.text == "01/03/2024-00:00:01";
  EXPECT_TRUE(seen);
}

}  // namespace
