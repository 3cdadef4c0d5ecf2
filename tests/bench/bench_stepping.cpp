// Automatic stepping on the headless backend: one sky after another, ten minutes apart, on the
// two-page EGA display, as fast as the drawing pass allows; beside it the floor of such a drawing,
// a plain loop doing only the work no projection of the stars can skip. Their ratio, measured in
// one run (alternating, for example with --benchmark_filter='BM_AutoStepping|BM_SteppingFloor'
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true), says how much the
// drawing pass spends beyond that work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "astro/astro.h"
#include "astro/constants.h"
#include "fields/stepping.h"
#include "main/drawing_runs.h"
#include "platform/backends/headless.h"
#include "platform/graphics.h"
#include "shared/records.h"
#include "sky/catalogue.h"
#include "sky/draw.h"
#include "support/screen.h"
#include "tools/replay/session.h"

namespace {

constexpr int DRAWINGS_PER_RUN = 1000;

void BM_AutoStepping(benchmark::State& state) {
  // A session on the EGA display, waiting in the latitude field before its first drawing.
  run_main("1x", "ega", "2024-02-27T10:00");
  settings.auto_step = true;
  settings.step_minutes = 10;

  // Each run: the loop finds no key DRAWINGS_PER_RUN - 1 times, then one, which ends it.
  replay::Setup config;
  config.adapter = pc::Adapter::Ega;
  pc::ScriptItem idle{};
  idle.kind = pc::ScriptItem::Idle;
  idle.count = DRAWINGS_PER_RUN - 1;
  pc::ScriptItem key{};
  key.kind = pc::ScriptItem::KeyPress;
  key.ch = 'q';
  config.script = {idle, key};

  for (auto _ : state) {
    state.PauseTiming();
    replay::install_session(config, nullptr);
    state.ResumeTiming();
    run_auto_stepping();
  }
  state.SetItemsProcessed(state.iterations() * DRAWINGS_PER_RUN);
  state.counters["drawings_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations() * DRAWINGS_PER_RUN),
                         benchmark::Counter::kIsRate);
}

BENCHMARK(BM_AutoStepping)->Unit(benchmark::kMillisecond);

// The floor of the same DRAWINGS_PER_RUN drawings: the 864 star vectors kept from the start, per
// drawing the observer's frame ten minutes on and the 640 x 350 page cleared, the horizon decided
// by the sign of a dot product, and only the stars above it carried through the angle from the
// line of sight, the film radius and the pixel (camera up and right once per drawing).
void BM_SteppingFloor(benchmark::State& state) {
  run_main("1x", "ega", "2024-02-27T10:00");
  Vec3 stars[STAR_COUNT + 1];
  for (int i = 1; i <= STAR_COUNT; ++i)
    stars[i] = radec_to_vec(deg_to_rad(StarCatalogue[i].declination),
                            StarCatalogue[i].right_ascension);
  const FrameMapping frame = frame_mapping();
  const double focal_length = settings.focal_length;
  Observer observer = current_observer();
  long long minutes = 0;
  long long visible = 0;
  for (auto _ : state) {
    for (int d = 0; d < DRAWINGS_PER_RUN; ++d) {
      minutes += 10;
      observer.minute = static_cast<std::int16_t>(minutes % 60);
      observer.hour = static_cast<std::int16_t>((minutes / 60) % 24);
      observer.day = static_cast<std::int16_t>(1 + (minutes / 1440) % 28);
      const ViewFrame f = build_view_frame(observer);
      pc::cleardevice();
      const Vec3 up = turn_toward(f.horizontal, f.zenith, settings.view_height_rad + astro::PI / 2);
      const Vec3 right = vec_cross(f.view, up);
      for (int i = 1; i <= STAR_COUNT; ++i) {
        const Vec3 s = stars[i];
        if (vec_dot(s, f.zenith) < 0) continue;
        const double alpha = angle_between(s, f.view);
        if (alpha >= astro::PI / 2) continue;
        const double sin_alpha = std::sin(alpha);
        const double r = focal_length * sin_alpha / std::cos(alpha);
        if (r > astro::RADIUS_LIMIT_MM) continue;
        const Vec3 q = vec_cross(s, f.view);
        const double u = r * vec_dot(up, q) / sin_alpha;
        const double w = r * vec_dot(q, right) / sin_alpha;
        const double x = std::nearbyint(frame.centre_x + frame.pixels_per_mm_x * u);
        const double y = std::nearbyint(frame.centre_y - frame.pixels_per_mm_y * w);
        visible += frame.frame_left < x && x < frame.frame_right && frame.frame_top < y &&
                   y < frame.frame_bottom;
      }
    }
  }
  benchmark::DoNotOptimize(visible);
  state.SetItemsProcessed(state.iterations() * DRAWINGS_PER_RUN);
  state.counters["drawings_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations() * DRAWINGS_PER_RUN),
                         benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SteppingFloor)->Unit(benchmark::kMillisecond);

} // namespace
