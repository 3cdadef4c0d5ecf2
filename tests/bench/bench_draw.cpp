// One sky drawing at the defaults, per adapter, on the headless backend.
#include <benchmark/benchmark.h>

#include <string>

#include "sky/draw.h"
#include "support/screen.h"

namespace {

// A session waiting in the latitude field after one drawing, on the adapter that detection finds.
void BM_DrawSky(benchmark::State& state, const char* display) {
  run_main("3x{F1}", display);
  for (auto _ : state) draw_sky();
}

BENCHMARK_CAPTURE(BM_DrawSky, vga_640x480, "vga")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSky, ega_640x350_two_pages, "ega")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSky, herc_720x348_two_colours, "herc")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSky, cga_640x200_two_colours, "cga")->Unit(benchmark::kMicrosecond);

} // namespace
