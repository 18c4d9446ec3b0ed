// Clearing the screen and drawing the start-up splash, each beside std::fill of the framebuffer:
// the ratio of their times to the fill's is what matters, not the times themselves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>

#include "firmware/reset_all.h"
#include "host/lcd.h"
#include "ui/draw.h"
#include "ui/image.h"

namespace {

void FillFramebuffer(benchmark::State& state) {
  ResetAllState();
  int32_t colour = 0;
  for (auto _ : state) {
    std::fill(std::begin(lcd.frame), std::end(lcd.frame), colour);
    colour ^= 15;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FillFramebuffer);

void ClearScreenBench(benchmark::State& state) {
  ResetAllState();
  SetNormalColours();
  for (auto _ : state) {
    ClearScreen();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ClearScreenBench)->Name("ClearScreen");

void DrawSplash(benchmark::State& state) {
  ResetAllState();
  SetNormalColours();
  for (auto _ : state) {
    DrawImage(1, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DrawSplash);

}  // namespace
