// The star loop of one drawing: catalogue coordinates to a vector and onto the 640 x 480 picture,
// for all 864 catalogue stars in the default view (linear 12 mm, latitude 52, 1 January 2000
// 0:00, looking south 45 degrees high).
#include <benchmark/benchmark.h>

#include "astro/astro.h"
#include "sky/catalogue.h"
#include "tests/astro/sky_coordinates.h"

namespace {

void BM_ProjectCatalogue(benchmark::State& state) {
  const ViewFrame frame = build_view_frame(astro_test::default_observer());
  const FrameMapping vga = astro_test::vga_frame();
  int visible = 0;
  for (auto _ : state) {
    visible = 0;
    for (int i = 1; i <= STAR_COUNT; ++i) {
      const StarRecord& star = StarCatalogue[i];
      const Vec3 v = radec_to_vec(deg_to_rad(star.declination), star.right_ascension);
      const ScreenPoint p = project_to_screen(frame.horizontal, frame.zenith, frame.view, v, false,
                                              astro_test::DEFAULT_LINEAR, vga,
                                              astro_test::DEFAULT_FOCAL_LENGTH_MM,
                                              deg_to_rad(45));
      visible += p.visible;
      benchmark::DoNotOptimize(p);
    }
  }
  state.counters["visible"] = visible;
  state.counters["per_star"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * STAR_COUNT,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ProjectCatalogue)->Unit(benchmark::kMicrosecond);

} // namespace
