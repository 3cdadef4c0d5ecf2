// The cursor and the constellation lookup on the headless backend: the nearest-star search, one
// cursor step, and a whole lookup of CANIS MAJOR with its info panel and Greek letters.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "main/loop.h"
#include "platform/keyboard.h"
#include "shared/records.h"
#include "sky/constellation_lookup.h"
#include "sky/draw.h"
#include "support/screen.h"

namespace {

// A session after one drawing at the defaults on 640 x 480, the box on Sirius (310, 302).
void start_session() {
  run_main("2x{F1}");
  restore_cursor_background();
  cursor.x = 307;
  cursor.y = 299;
  save_cursor_background();
}

void type_ahead(int code) {
  pc::push_key(code >= 128 ? pc::Key{0, static_cast<std::uint8_t>(code - 128)}
                           : pc::Key{static_cast<std::uint8_t>(code), 0});
}

void BM_FindNearestConstellation(benchmark::State& state) {
  start_session();
  for (auto _ : state) benchmark::DoNotOptimize(find_nearest_constellation(cursor.x, cursor.y));
}
BENCHMARK(BM_FindNearestConstellation)->Unit(benchmark::kMicrosecond);

// Right and back left, each step putting back, saving and drawing the box.
void BM_MoveCursor(benchmark::State& state) {
  start_session();
  bool right = true;
  last_key = key::Right;
  for (auto _ : state) {
    type_ahead(right ? key::Left : key::Right);
    move_cursor();
    right = !right;
  }
}
BENCHMARK(BM_MoveCursor)->Unit(benchmark::kMicrosecond);

// F2 then F4 and Esc: search, light up, both panel images, seven letters, 22 lines, and back.
void BM_LookupWithInfoPanel(benchmark::State& state) {
  start_session();
  for (auto _ : state) {
    type_ahead(key::F4);
    type_ahead(key::Esc);
    look_up_constellation();
  }
}
BENCHMARK(BM_LookupWithInfoPanel)->Unit(benchmark::kMicrosecond);

} // namespace
