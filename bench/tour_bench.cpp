// The built-in tour headless: one pass as korvan-cli --tour plays it, and with the 2x GIF of
// scripts/gallery.sh. Reported as instrument seconds per wall second (the goal: 1000 or more).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <sstream>

#include "app/cli/runner.h"
#include "resources/tour_movie.h"

namespace {

// The tour's length in instrument seconds: the stamp of its last record, in 50 ms steps.
double TourSeconds() {
  const unsigned char* last = kTourMovie + kTourMovieSize - 5;
  return (last[1] | last[2] << 8 | last[3] << 16 | last[4] << 24) / 20.0;
}

void BM_TourPass(benchmark::State& state) {
  char gif[] = "/tmp/korvan-bench-XXXXXX.gif";
  const bool withGif = state.range(0) != 0;
  if (withGif) close(mkstemps(gif, 4));
  for (auto _ : state) {
    RunOptions options;
    options.tour = true;
    if (withGif) {
      options.gifPath = gif;
      options.scale = 2;
    }
    std::ostringstream out, err;
    benchmark::DoNotOptimize(RunHeadless(options, out, err));
  }
  state.counters["instrument_s_per_wall_s"] =
      benchmark::Counter(TourSeconds() * state.iterations(), benchmark::Counter::kIsRate);
  if (withGif) unlink(gif);
}
BENCHMARK(BM_TourPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
