// The real sky's cost beside the default sky's: one drawing at the defaults in each, the same
// drawings with the clock a minute on each time (as clock-follow and the stepping draw) and a day
// on each time, and the engine's moment alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "astro/real_sky_engine.h"
#include "shared/records.h"
#include "sky/draw.h"
#include "sky/real_sky.h"
#include "sky/sky_names.h"
#include "support/screen.h"

namespace {

// The real sky as the whole-sky options leave it (records_only false), or with the program's own
// 864 records alone: no added star (the brightest is of magnitude 3.82), no Milky Way, no deep
// sky; records fainter than the limit of 3.8 are then left out of the picture, not of the
// computation.
std::vector<std::string> session_options(bool real_sky, bool records_only) {
  std::vector<std::string> options;
  if (real_sky) options.push_back("--precise");
  if (records_only) options.insert(options.end(), {"--limit", "3.8", "--no-milky-way", "--no-deep-sky"});
  return options;
}

void start_session(bool real_sky, bool records_only = false) {
  run_main_with(session_options(real_sky, records_only), "3x{F1}");
}

void BM_DrawDefaultSky(benchmark::State& state) {
  start_session(false);
  for (auto _ : state) draw_sky();
}
BENCHMARK(BM_DrawDefaultSky)->Unit(benchmark::kMicrosecond);

void BM_DrawRealSkyRecords(benchmark::State& state) {
  start_session(true, true);
  for (auto _ : state) draw_sky();
}
BENCHMARK(BM_DrawRealSkyRecords)->Unit(benchmark::kMicrosecond);

// What the names on the picture add to a real-sky drawing at the defaults: the names and compass
// letters of the drawing above written again, beside
// BM_DrawRealSky/limit:65/milky_way:1/deep_sky:1 (bench_real_sky.cpp) in the same run.
void BM_RealSkyNames(benchmark::State& state) {
  start_session(true);
  const FrameMapping frame = frame_mapping();
  for (auto _ : state) draw_sky_names(frame);
}
BENCHMARK(BM_RealSkyNames)->Unit(benchmark::kMicrosecond);

// Each drawing a minute (state.range(0) == 1) or a day (1440) later than the one before.
void draw_stepping(benchmark::State& state, bool real_sky, bool records_only = false) {
  start_session(real_sky, records_only);
  const int step = static_cast<int>(state.range(0));
  long long minutes = 0;
  for (auto _ : state) {
    minutes += step;
    const long long day = minutes / 1440;
    settings.day = static_cast<std::int16_t>(1 + day % 28);
    settings.month = static_cast<std::int16_t>(1 + (day / 28) % 12);
    settings.hour = static_cast<std::int16_t>((minutes / 60) % 24);
    settings.minute = static_cast<std::int16_t>(minutes % 60);
    draw_sky();
  }
}

void BM_DrawDefaultSkyStepping(benchmark::State& state) { draw_stepping(state, false); }
BENCHMARK(BM_DrawDefaultSkyStepping)->Arg(1)->Arg(1440)->Unit(benchmark::kMicrosecond);

void BM_DrawRealSkyStepping(benchmark::State& state) { draw_stepping(state, true); }
BENCHMARK(BM_DrawRealSkyStepping)->Arg(1)->Arg(1440)->Unit(benchmark::kMicrosecond);

void BM_DrawRealSkyRecordsStepping(benchmark::State& state) { draw_stepping(state, true, true); }
BENCHMARK(BM_DrawRealSkyRecordsStepping)->Arg(1)->Arg(1440)->Unit(benchmark::kMicrosecond);

// The first drawing of a process: what a user waits for after the start, with every table the
// drawing needs built on the way. Each is made in a fresh process of this binary (started again
// with HEMELKAM_BENCH_FIRST_DRAWING set to the kind, it runs only the drawing and writes its time
// to the descriptor in HEMELKAM_BENCH_RESULT_FD), so that nothing an earlier benchmark built
// counts. Argument 0: the default sky; 1: the real sky with the 864 records alone; 2: the real sky
// as the whole-sky options leave it; 3 and 4: the real sky of the records in the year 99999 and
// in -9999, near the ends of the CIO locator's table.
void start_first_drawing(int kind) {
  run_main_with(session_options(kind > 0, kind == 1 || kind >= 3), "2x", "vga", "2027-01-03T00:00");
  if (kind == 3) settings.year = 99999;
  if (kind == 4) settings.year = -9999;
}

// The fresh process's part: registered only there.
const bool first_drawing_child = [] {
  const char* kind = std::getenv("HEMELKAM_BENCH_FIRST_DRAWING");
  const char* fd = std::getenv("HEMELKAM_BENCH_RESULT_FD");
  if (!kind || !fd) return false;
  benchmark::RegisterBenchmark("BM_FirstDrawingChild", [](benchmark::State& state) {
    for (auto _ : state) {
    }
    start_first_drawing(std::atoi(std::getenv("HEMELKAM_BENCH_FIRST_DRAWING")));
    const auto start = std::chrono::steady_clock::now();
    draw_sky();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int out = std::atoi(std::getenv("HEMELKAM_BENCH_RESULT_FD"));
    _exit(write(out, &seconds, sizeof seconds) == sizeof seconds ? 0 : 1);
  })->Iterations(1);
  return true;
}();

void BM_FirstDrawingOfAProcess(benchmark::State& state) {
  const std::string kind = std::to_string(state.range(0));
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      const std::string fd = std::to_string(fds[1]);
      setenv("HEMELKAM_BENCH_FIRST_DRAWING", kind.c_str(), 1);
      setenv("HEMELKAM_BENCH_RESULT_FD", fd.c_str(), 1);
      execl("/proc/self/exe", "hemelkam-bench", "--benchmark_filter=^BM_FirstDrawingChild/",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    double seconds = 0;
    const bool read_back = child > 0 && read(fds[0], &seconds, sizeof seconds) == sizeof seconds;
    close(fds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    if (!read_back) {
      state.SkipWithError("the drawing process gave no time");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_FirstDrawingOfAProcess)
    ->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

void BM_RealSkyMoment(benchmark::State& state) {
  double jd = 2451545.0;
  for (auto _ : state) {
    jd += 1.0 / 1440;
    benchmark::DoNotOptimize(real_sky::sky_moment(jd, 0.9, 0.09));
  }
}
BENCHMARK(BM_RealSkyMoment)->Unit(benchmark::kMicrosecond);

} // namespace
