// Start-up on the headless backend: from the start of a run of either program to its first key
// read (the driver-choice screen, the first manual page), and one sky drawing on the display modes
// that bench_draw leaves out.
#include <benchmark/benchmark.h>

#include <string>

#include "sky/draw.h"
#include "support/screen.h"
#include "tools/replay/replay.h"

namespace {

// Every global reset, the text store filled and checked, the driver-choice screen written; the
// run ends at the key wait for the driver.
void BM_StartToDriverChoice(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(replay_run({"--program", "main", "--display", "vga"}));
}
BENCHMARK(BM_StartToDriverChoice)->Unit(benchmark::kMicrosecond);

// The manual built, the frame and the first page written; the run ends at the first key wait.
void BM_HelpStartToFirstPage(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(replay_run({"--program", "help"}));
}
BENCHMARK(BM_HelpStartToFirstPage)->Unit(benchmark::kMicrosecond);

// A session waiting in the latitude field after one drawing, on the mode that detection finds.
void BM_DrawSky(benchmark::State& state, const char* display) {
  run_main("3x{F1}", display);
  for (auto _ : state) draw_sky();
}
BENCHMARK_CAPTURE(BM_DrawSky, vga_640x350_two_pages, "vga350")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSky, vga_640x200_two_pages, "vga200")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSky, ega_640x200_two_pages, "ega200")->Unit(benchmark::kMicrosecond);

} // namespace
