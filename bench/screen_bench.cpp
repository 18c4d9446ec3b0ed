// Speed of what a key press redraws and what the runner does around it: a menu page, text with
// the visible-text tracking, the menu highlight, the status line's second, an expect check, keys
// through the whole runner, and the PNG and GIF pictures. Read them as ratios to each other and
// to BM_StdFillFrame (host_bench.cpp), not as absolute times.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/runner.h"
#include "firmware/menu_tree.h"
#include "firmware/reset_all.h"
#include "host/clocks.h"
#include "host/headless/frame_image.h"
#include "host/headless/headless_platform.h"
#include "host/headless/png_file.h"
#include "host/lcd.h"
#include "host/screen_text.h"
#include "menus/menu_engine.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"

namespace {

// A fresh instrument with a headless platform, as the runner sets it up.
struct Instrument {
  Instrument() {
    ResetAllState();
    SetPlatform(&platform);
  }
  ~Instrument() { SetPlatform(nullptr); }
  HeadlessPlatform platform;
};

void BM_MenuPageDraw(benchmark::State& state) {
  Instrument instrument;
  statusLine.mode = 1;
  for (auto _ : state) {
    MenuDraw(MainMenu);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MenuPageDraw);

// Twelve menu lines, each replacing the run drawn there before (so the list stays the same size).
void BM_TextWithVisibleTextTracking(benchmark::State& state) {
  Instrument instrument;
  SetNormalColours();
  ClearScreen();
  SelectFont(2);
  for (auto _ : state) {
    for (int line = 0; line < 12; ++line) {
      SetCursor(20, 30 + 15 * line);
      PutString("CABLE PARAMETER TESTS");
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_TextWithVisibleTextTracking);

// The menu highlight moving one line: the old line inverted back, the new one inverted.
void BM_MenuHighlightMove(benchmark::State& state) {
  Instrument instrument;
  MenuDraw(MainMenu);
  int line = 0;
  for (auto _ : state) {
    InvertBox(8, 30 + 15 * line, 304, 14);
    line = (line + 1) % 10;
    InvertBox(8, 30 + 15 * line, 304, 14);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MenuHighlightMove);

// One second of the status line at the main menu: the new time drawn over the old one.
void BM_StatusLineSecond(benchmark::State& state) {
  Instrument instrument;
  statusLine.mode = 1;
  statusLine.batteryLevel = 75;
  MenuDraw(MainMenu);
  uint32_t seconds = 800000000;
  for (auto _ : state) {
    SetSecondsCounter(++seconds);
    RedrawStatusLine();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StatusLineSecond);

// What an expect line does: the visible texts of a menu screen, searched for a text.
void BM_ExpectCheck(benchmark::State& state) {
  Instrument instrument;
  statusLine.mode = 1;
  MenuDraw(MainMenu);
  InvertBox(8, 30, 304, 14);
  for (auto _ : state) {
    bool found = false;
    for (const VisibleText& t : VisibleTexts())
      found |= t.text.find("SETTINGS") != std::string::npos;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ExpectCheck);

// Keys per wall second through the whole runner: power on, then random keys.
void BM_RunnerMonkeyKeys(benchmark::State& state) {
  const uint64_t keys = 20000;
  for (auto _ : state) {
    RunOptions options;
    options.monkeyKeys = keys;
    options.seed = 1;
    std::ostringstream out, err;
    benchmark::DoNotOptimize(RunHeadless(options, out, err));
  }
  state.counters["keys_per_wall_s"] = benchmark::Counter(
      static_cast<double>(keys) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunnerMonkeyKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up inside one process: a fresh instrument powered on to the main menu.
void BM_StartUpToMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    RunOptions options;
    std::ostringstream out, err;
    benchmark::DoNotOptimize(RunHeadless(options, out, err));
  }
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<uint8_t> MenuPicture() {
  Instrument instrument;
  statusLine.mode = 1;
  MenuDraw(MainMenu);
  SetDisplayPage(0);
  return CurrentDisplayIndices();
}

void BM_PngEncode(benchmark::State& state) {
  const std::vector<uint8_t> picture = MenuPicture();
  const std::string path = "/tmp/korvan-bench-" + std::to_string(getpid()) + ".png";
  for (auto _ : state) benchmark::DoNotOptimize(WritePng(path, picture, state.range(0)));
  std::remove(path.c_str());
}
BENCHMARK(BM_PngEncode)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// A GIF of frames that alternate between a menu and the menu with its highlight one line down:
// each frame after the first is the changed box.
void BM_GifHighlightFrames(benchmark::State& state) {
  const std::vector<uint8_t> menu = MenuPicture();
  std::vector<uint8_t> moved = menu;
  for (int y = 45; y < 59; ++y)
    for (int x = 8; x < 312; ++x) moved[y * kLcdWidth + x] ^= 15;
  const std::string path = "/tmp/korvan-bench-" + std::to_string(getpid()) + ".gif";
  const int scale = static_cast<int>(state.range(0));
  for (auto _ : state) {
    GifRecorder gif;
    gif.Open(path, scale);
    for (int frame = 0; frame < 20; ++frame) gif.AddFrame(frame % 2 ? moved : menu, 300 * frame);
    gif.Close(6000);
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_GifHighlightFrames)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
