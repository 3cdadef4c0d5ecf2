// The graphics layer on the hot path of a sky drawing: clearing a page and plotting the stars,
// and turning the visual page and the text screen into pixels for the window.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backends/headless.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/render.h"
#include "tools/replay/session.h"

namespace {

void start(int driver, int mode) {
  pc::reset_graphics();
  replay::install_session(replay::Setup{}, nullptr);
  pc::initgraph(driver, mode, "");
}

// 864 star positions spread over and around the picture, about a third of them outside the clip.
std::vector<std::pair<int, int>> star_positions(int width, int height) {
  std::vector<std::pair<int, int>> points;
  std::uint32_t seed = 12345;
  const auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int i = 0; i < 864; ++i)
    points.emplace_back(static_cast<int>(next() % (width * 3 / 2)) - width / 4,
                        static_cast<int>(next() % (height * 3 / 2)) - height / 4);
  return points;
}

void BM_ClearPageAnd864ClippedPixels(benchmark::State& state) {
  start(pc::VGA, pc::VGAHI);
  pc::setviewport(0, 0, 639, 479 - 57, true); // the picture above the status rows
  const auto points = star_positions(640, 480);
  int colour = 0;
  for (auto _ : state) {
    pc::cleardevice();
    for (const auto& [x, y] : points) pc::putpixel(x, y, ++colour);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(pc::graphics_view().visual[0]);
}
BENCHMARK(BM_ClearPageAnd864ClippedPixels)->Unit(benchmark::kMicrosecond);

void BM_RenderVisualPage(benchmark::State& state, int driver, int mode) {
  start(driver, mode);
  const auto points = star_positions(640, 480);
  for (const auto& [x, y] : points) pc::putpixel(x, y, 15);
  for (auto _ : state) {
    pc::RgbImage image = pc::render_visual_page();
    benchmark::DoNotOptimize(image.rgb.data());
  }
}
BENCHMARK_CAPTURE(BM_RenderVisualPage, vga_640x480, pc::VGA, pc::VGAHI)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderVisualPage, herc_720x348, pc::HERCMONO, pc::HERCMONOHI)
    ->Unit(benchmark::kMicrosecond);

void BM_StatusRowsOfText(benchmark::State& state) {
  start(pc::VGA, pc::VGAHI);
  const std::string row(80, 'x');
  for (auto _ : state) {
    for (int r = 0; r < 3; ++r) {
      pc::moveto(0, 423 + 19 * r);
      pc::outtext(row);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StatusRowsOfText)->Unit(benchmark::kMicrosecond);

// The text screen as the snapshots and the window see it: a full screen of text, with the cursor.
void BM_RenderTextScreen(benchmark::State& state) {
  pc::reset_graphics();
  pc::reset_console();
  replay::install_session(replay::Setup{}, nullptr);
  for (int row = 1; row <= pc::TEXT_ROWS; ++row) {
    pc::gotoxy(1, row);
    pc::textcolor(row % 16);
    pc::textbackground(row % 8);
    for (int column = 1; column < pc::TEXT_COLUMNS; ++column)
      pc::write(std::string(1, static_cast<char>(32 + (row * 7 + column) % 200)));
  }
  for (auto _ : state) {
    pc::RgbImage image = pc::render_text_screen(true);
    benchmark::DoNotOptimize(image.rgb.data());
  }
}
BENCHMARK(BM_RenderTextScreen)->Unit(benchmark::kMicrosecond);

} // namespace
