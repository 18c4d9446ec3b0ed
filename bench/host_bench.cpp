// Speed of the host core, as ratios against a plain baseline:
//  - a whole-screen fill through the host fill operation against std::fill of the frame;
//  - the headless runner's instrument seconds per wall second with the instrument idle.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "app/cli/runner.h"
#include "firmware/reset_all.h"
#include "host/lcd.h"

namespace {

void BM_StdFillFrame(benchmark::State& state) {
  int32_t colour = 0;
  for (auto _ : state) {
    std::fill(std::begin(lcd.frame), std::end(lcd.frame), colour++ & 15);
    benchmark::DoNotOptimize(lcd.frame);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StdFillFrame);

// The same with one 32-bit integer per pixel, the frame's former layout: what the byte frame
// saves on every clear and every conversion to a picture.
int32_t wideFrame[kLcdWidth * kLcdHeight];
void BM_StdFillInt32Frame(benchmark::State& state) {
  int32_t colour = 0;
  for (auto _ : state) {
    std::fill(std::begin(wideFrame), std::end(wideFrame), colour++ & 15);
    benchmark::DoNotOptimize(wideFrame);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StdFillInt32Frame);

void BM_FrameToIndicesByte(benchmark::State& state) {
  std::vector<uint8_t> out(kLcdWidth * kLcdHeight);
  for (auto _ : state) {
    std::copy(std::begin(lcd.frame), std::end(lcd.frame), out.begin());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FrameToIndicesByte);

void BM_FrameToIndicesInt32(benchmark::State& state) {
  std::vector<uint8_t> out(kLcdWidth * kLcdHeight);
  for (auto _ : state) {
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(wideFrame[i] & 15);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FrameToIndicesInt32);

void BM_HostFillWholeScreen(benchmark::State& state) {
  int32_t colour = 0;
  for (auto _ : state) {
    HostFillBox(0, 0, 319, 239, colour++ & 15, 0);
    benchmark::DoNotOptimize(lcd.frame);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HostFillWholeScreen);

// Power on, then an idle instrument for an hour of instrument time.
void BM_IdleInstrumentHour(benchmark::State& state) {
  char path[] = "/tmp/korvan-bench-XXXXXX.keys";
  int fd = mkstemps(path, 5);
  std::string script = "power\nwait 3600s\n";
  if (fd < 0 || write(fd, script.data(), script.size()) != static_cast<ssize_t>(script.size()))
    state.SkipWithError("cannot write the script");
  close(fd);
  for (auto _ : state) {
    RunOptions options;
    options.scriptPath = path;
    std::ostringstream out, err;
    benchmark::DoNotOptimize(RunHeadless(options, out, err));
  }
  state.counters["instrument_s_per_wall_s"] =
      benchmark::Counter(3600.0 * state.iterations(), benchmark::Counter::kIsRate);
  unlink(path);
}
// The rate is per wall second (real time), not per second of CPU time.
BENCHMARK(BM_IdleInstrumentHour)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
