// Speed of the measuring screens through the whole runner: sitting in each DMM screen (instrument
// seconds per CPU second) and keys pressed inside them (keys per CPU second), and a session's GIF
// against the same session without it. Google Benchmark measures CPU time unless told otherwise.
//
// Figures of the Release build on a shared 2-core machine (load 4-13 from other work, so read the
// ratios; each pair ran alternately, old build then new):
//  - BM_KeysInDmmScreen, keys per CPU second, two rounds each, before -> after the glyph lines,
//    the cheaper visible-text record and the row fills in eight-byte words: AC-DC 93k/91k ->
//    176k/178k; loop 78k/78k -> 153k/153k; insulation 130k/132k -> 236k/234k; capacitance
//    114k/114k -> 262k/259k. Whole processes, 20,000 keys in the loop screen: 0.262 -> 0.140 s
//    CPU (x0.54).
//  - korvan-cli --monkey 1000000 --seed 1, whole processes, 3 pairs: 6.92 -> 2.29 s CPU
//    (medians, x0.34; 144k -> 437k keys per CPU second). The monkey reads only the soft keys'
//    row of the visible texts, which were half of its work.
//  - Start-up to the main menu with --shot (perf stat, 60 runs each, load 6): 13.9 -> 8.8 ms
//    CPU, 598 -> 327 page faults, 32 -> 20 ms wall; a static hello 1.2 ms CPU, 3.3 ms wall in the
//    same minute. Instructions (callgrind) 7.82M -> 4.25M. Gone: the store's first reset reading
//    512 KB, the frames' resets, the PNG's copy at scale 1, cairo and its score of libraries
//    loaded at every start (now at the first PDF report).
//  - BM_SittingInDmmScreen and BM_SessionGif: unchanged within the noise (whole processes: sitting
//    x0.93 and x0.99, the 30 s session's GIF ratio 2.67 -> 2.62 with start-up included).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "app/cli/runner.h"

namespace {

// Power on, open DMM TESTS and the screen `screen` places down its list (AC-DC voltage, loop
// resistance, insulation resistance, capacitance).
std::string IntoDmmScreen(int screen) {
  std::string script = "power\nwait 3s\ndown\ndown\nenter\n";
  for (int i = 0; i < screen; ++i) script += "down\n";
  return script + "enter\n";
}

int RunScript(const std::string& script, const std::string& gifPath = "") {
  RunOptions options;
  options.scriptText = script;
  options.gifPath = gifPath;
  std::ostringstream out, err;
  return RunHeadless(options, out, err);
}

// An hour in the screen, its readings coming in all the while.
void BM_SittingInDmmScreen(benchmark::State& state) {
  const std::string script = IntoDmmScreen(static_cast<int>(state.range(0))) + "wait 1h\n";
  for (auto _ : state) benchmark::DoNotOptimize(RunScript(script));
  state.counters["instrument_s_per_cpu_s"] = benchmark::Counter(
      3600.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SittingInDmmScreen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// 5000 random keys that keep the screen open (START STOP, the arrows, the page keys, F3, F4, DEL),
// each followed by the script's 300 ms.
void BM_KeysInDmmScreen(benchmark::State& state) {
  constexpr int kKeys = 5000;
  static const char* const kStaying[] = {"start", "up",   "down", "left", "right",
                                         "pgup",  "pgdn", "f3",   "f4",   "del"};
  std::mt19937 random(static_cast<unsigned>(state.range(0)) + 1);
  std::string script = IntoDmmScreen(static_cast<int>(state.range(0)));
  for (int i = 0; i < kKeys; ++i) script += std::string(kStaying[random() % 10]) + "\n";
  for (auto _ : state) benchmark::DoNotOptimize(RunScript(script));
  state.counters["keys_per_cpu_s"] = benchmark::Counter(
      static_cast<double>(kKeys) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KeysInDmmScreen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A session of about half a minute in the menus, without and with a GIF at scale 4 (argument 1):
// the ratio of the two is what recording costs.
void BM_SessionGif(benchmark::State& state) {
  std::ostringstream keys;
  keys << "power\nwait 3s\n";
  for (int i = 0; i < 20; ++i)
    keys << (i % 4 < 2 ? "down\n" : "up\n") << "enter\nwait 500ms\nesc\n";
  const std::string path = "/tmp/korvan-bench-" + std::to_string(getpid()) + ".gif";
  for (auto _ : state) {
    RunOptions options;
    options.scriptText = keys.str();
    if (state.range(0) != 0) {
      options.gifPath = path;
      options.scale = 4;
    }
    std::ostringstream out, err;
    benchmark::DoNotOptimize(RunHeadless(options, out, err));
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_SessionGif)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
