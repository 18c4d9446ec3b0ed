// Speed of the drawing toolkit, as ratios against BM_StdFillFrame (std::fill of the framebuffer,
// in host_bench.cpp): clearing the screen and drawing the start-up splash.
#include <benchmark/benchmark.h>

#include "firmware/reset_all.h"
#include "host/lcd.h"
#include "ui/draw.h"
#include "ui/image.h"
#include "ui/screen_frame.h"

namespace {

void BM_ClearScreen(benchmark::State& state) {
  ResetAllState();
  SetNormalColours();
  for (auto _ : state) {
    ClearScreen();
    benchmark::DoNotOptimize(lcd.frame);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearScreen);

void BM_DrawSplashImage(benchmark::State& state) {
  ResetAllState();
  SetNormalColours();
  for (auto _ : state) {
    DrawImage(1, 0, 0);
    benchmark::DoNotOptimize(lcd.frame);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawSplashImage);

}  // namespace
