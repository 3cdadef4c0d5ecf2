// The whole real sky's drawing beside the default sky's, in one run: VGA 640 x 480 at the
// defaults (stars to 6.5, the Milky Way and the deep sky), the same with stars to 8, and the
// parts left out one by one; each drawing at the same moment, as BM_DrawDefaultSky draws.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sky/draw.h"
#include "sky/real_sky.h"
#include "support/screen.h"

namespace {

// A real-sky session on VGA at the first of January 2000, midnight, then the options of the case.
void start_real_sky(int limit_tenths, bool milky_way, bool deep_sky) {
  run_main_with({"--precise"}, "3x{F1}");
  real_sky_options.limit_tenths = limit_tenths;
  real_sky_options.milky_way = milky_way;
  real_sky_options.deep_sky = deep_sky;
  draw_sky();
}

// state.range: limiting magnitude in tenths, the Milky Way (1/0), the deep sky (1/0).
void BM_DrawRealSky(benchmark::State& state) {
  start_real_sky(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
  for (auto _ : state) draw_sky();
  reset_real_sky_options();
}
BENCHMARK(BM_DrawRealSky)
    ->ArgNames({"limit", "milky_way", "deep_sky"})
    ->Args({65, 1, 1})
    ->Args({80, 1, 1})
    ->Args({65, 0, 1})
    ->Args({65, 1, 0})
    ->Args({65, 0, 0})
    ->Args({30, 0, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
