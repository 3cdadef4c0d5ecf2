// Automatic stepping on the headless backend: one sky after another, ten minutes apart, on the
// two-page EGA display, as fast as the drawing pass allows.
#include <benchmark/benchmark.h>

#include <string>

#include "fields/stepping.h"
#include "main/drawing_runs.h"
#include "platform/backends/headless.h"
#include "shared/records.h"
#include "tools/replay/replay.h"
#include "tools/replay/session.h"

namespace {

constexpr int DRAWINGS_PER_RUN = 1000;

void BM_AutoStepping(benchmark::State& state) {
  // A session on the EGA display, waiting in the latitude field before its first drawing.
  replay_run({"--program", "main", "--display", "ega", "--clock", "2024-02-27T10:00", "1x"});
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

} // namespace
