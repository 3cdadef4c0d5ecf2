// The window's page conversion: a visual page of palette indices into window pixels (the work of
// one present in graphics mode, before the texture is handed to the display).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/backends/sdl_window.h"
#include "platform/graphics.h"

namespace {

void BM_ConvertVisualPage(benchmark::State& state, int width, int height) {
  std::vector<std::uint8_t> page(static_cast<std::size_t>(width) * height);
  std::uint32_t seed = 1;
  for (std::uint8_t& p : page) {
    seed = seed * 1103515245u + 12345u;
    p = static_cast<std::uint8_t>((seed >> 16) & 15);
  }
  pc::RGB63 palette[16];
  for (int i = 0; i < 16; ++i)
    palette[i] = {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(63 - i * 4),
                  static_cast<std::uint8_t>(i * 2)};
  std::vector<std::uint32_t> pixels(page.size());
  for (auto _ : state) {
    pc::window_convert_page(page.data(), width, height, palette, pixels.data(), width);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}

BENCHMARK_CAPTURE(BM_ConvertVisualPage, vga_640x480, 640, 480)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConvertVisualPage, herc_720x348, 720, 348)->Unit(benchmark::kMicrosecond);

} // namespace
