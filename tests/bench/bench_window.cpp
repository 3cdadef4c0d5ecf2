// The processor's part of presenting a page in the window: the visual page of palette indices
// into window pixels, enlarged by the whole factors of the picture (the first step of the
// sharp-bilinear scaling; the display does the filtered rest).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/backends/sdl_window.h"
#include "platform/graphics.h"
#include "platform/picture_scale.h"

namespace {

// A page of pseudo-random colour indices and a palette of 16 distinct colours: input that no
// scaling can take a shortcut on.
struct TestPage {
  std::vector<std::uint8_t> page;
  pc::RGB63 palette[16];
};

TestPage test_page(int width, int height) {
  TestPage t;
  t.page.resize(static_cast<std::size_t>(width) * height);
  std::uint32_t seed = 1;
  for (std::uint8_t& p : t.page) {
    seed = seed * 1103515245u + 12345u;
    p = static_cast<std::uint8_t>((seed >> 16) & 15);
  }
  for (int i = 0; i < 16; ++i)
    t.palette[i] = {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(63 - i * 4),
                    static_cast<std::uint8_t>(i * 2)};
  return t;
}

void BM_EnlargeVisualPage(benchmark::State& state, int width, int height, int window_w, int window_h) {
  const TestPage t = test_page(width, height);
  const pc::PictureScaling s = pc::picture_scaling(window_w, window_h, width, height);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(s.image_w) * s.image_h);
  for (auto _ : state) {
    pc::enlarge_indexed(t.page.data(), width, height, t.palette, s.factor_x, s.factor_y, false,
                        pixels.data(), s.image_w);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pixels.size()));
  state.counters["image_w"] = s.image_w;
  state.counters["image_h"] = s.image_h;
}

// EGA in the first window on a 1920 x 1080 desktop: 640 x 350 to 1280 x 700, filtered to 960.
BENCHMARK_CAPTURE(BM_EnlargeVisualPage, ega_640x350_for_1280x960, 640, 350, 1280, 960)
    ->Unit(benchmark::kMicrosecond);
// The same in a full screen of 1920 x 1080: 1280 x 1050.
BENCHMARK_CAPTURE(BM_EnlargeVisualPage, ega_640x350_for_1920x1080, 640, 350, 1920, 1080)
    ->Unit(benchmark::kMicrosecond);
// VGA at a whole factor: converted once at its own size, the display repeats the pixels.
BENCHMARK_CAPTURE(BM_EnlargeVisualPage, vga_640x480_for_1280x960, 640, 480, 1280, 960)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnlargeVisualPage, herc_720x348_for_1280x960, 720, 348, 1280, 960)
    ->Unit(benchmark::kMicrosecond);

// The whole sharp-bilinear scaling on the processor: 640 x 350 repeated to 1280 x 700 and
// filtered to the 1280 x 960 picture (what the window does where filtering would be done in
// software anyway).
void BM_SharpBilinearEga(benchmark::State& state, int window_w, int window_h) {
  const TestPage t = test_page(640, 350);
  const pc::PictureScaling s = pc::picture_scaling(window_w, window_h, 640, 350);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(s.picture.w) * s.picture.h);
  for (auto _ : state) {
    pc::sharp_bilinear_indexed(t.page.data(), 640, 350, t.palette, s, false, pixels.data(), s.picture.w);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pixels.size()));
}

BENCHMARK_CAPTURE(BM_SharpBilinearEga, for_1280x960, 1280, 960)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SharpBilinearEga, for_1920x1080, 1920, 1080)->Unit(benchmark::kMicrosecond);

// The whole present in a real window (under Xvfb: DISPLAY=:N with a 1920 x 1080 screen gives
// the 1280 x 960 window): the enlargement into the texture, the filtered copy to the window and
// the display's part. Skipped without a display. Google Benchmark's statistics over repetitions
// abort when some repetitions are skipped and others not, so the first repetition decides: with
// no display then, every repetition is skipped; a display lost later is tried again, and a
// repetition that still finds none runs empty under the label "display lost".
void BM_WindowPresentEga(benchmark::State& state) {
  static const bool display_at_first = pc::window_backend_install();
  static bool first = true;
  bool open = display_at_first && std::exchange(first, false);
  for (int attempt = 0; display_at_first && !open && attempt < 3; ++attempt)
    open = pc::window_backend_install();
  if (!display_at_first) {
    state.SkipWithError("no display");
    return;
  }
  if (!open) {
    state.SetLabel("display lost");
    for (auto _ : state) benchmark::ClobberMemory();
    return;
  }
  int driver = pc::EGA, mode = pc::EGAHI;
  pc::initgraph(driver, mode, "");
  pc::setcolor(15);
  for (int y = 0; y < 350; y += 7) pc::line(0, y, 639, 349 - y);
  for (auto _ : state) pc::window_present_now();
  pc::closegraph();
  pc::window_backend_shutdown();
}

BENCHMARK(BM_WindowPresentEga)->Unit(benchmark::kMicrosecond);

} // namespace
