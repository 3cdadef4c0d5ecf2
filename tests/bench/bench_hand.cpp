// The view steered by hand: what a drag step costs beside the drawing it makes.
#include <benchmark/benchmark.h>

#include "main/hand_steering.h"
#include "platform/pointer.h"
#include "sky/draw.h"
#include "support/screen.h"

namespace {

// A session waiting in the latitude field after one drawing, VGA 640 x 480.
// One step of a drag as the main loop serves it: the pointer's new place taken, the view aimed
// and written into its fields, then the drawing of F1 (the pointer goes back and forth, so each
// step changes the view).
void BM_DragStepWithItsDrawing(benchmark::State& state) {
  run_main("2x{F1}");
  pc::begin_drag(320, 210);
  int step = 0;
  for (auto _ : state) {
    pc::report_drag(330 + (step++ % 2) * 40, 190, false);
    steer_by_hand();
    draw_sky();
  }
}
BENCHMARK(BM_DragStepWithItsDrawing)->Unit(benchmark::kMicrosecond);

// The aim alone: the sky under the press and the view that brings it under the pointer.
void BM_AimForADrag(benchmark::State& state) {
  run_main("2x{F1}");
  const HandView view = gesture_start_view();
  const FrameMapping frame = frame_mapping();
  const HorizonDirection target = sky_at_pixel(view, 320, 210, frame);
  for (auto _ : state) benchmark::DoNotOptimize(aimed_at(view, target, 370, 170, frame));
}
BENCHMARK(BM_AimForADrag)->Unit(benchmark::kMicrosecond);

} // namespace
