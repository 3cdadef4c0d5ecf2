// One draw_sky at the defaults in the browser (VGA 640 x 480, the clock at 2000-01-01 00:00), as
// the native benchmark BM_DrawSky/vga_640x480 measures it: the program is started with the keys
// "3x{F1}" on a small scripted backend, then draw_sky runs on its own. Prints microseconds per
// drawing; tests/web/bench.js reads them from the page.
#include <emscripten.h>

#include <cstdio>

#include "main/program.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "sky/draw.h"

namespace {

struct ScriptEnded {};

const pc::Key KEYS[] = {{'3', 0}, {'x', 0}, {0, pc::scan::F1}};
int next_key = 0;

bool detect(int& driver, int& mode) {
  driver = pc::VGA;
  mode = pc::VGAHI;
  return true;
}
bool can_show(int, int) { return true; }
void wait_for_key() {
  if (next_key == 3) throw ScriptEnded{};
  pc::push_key(KEYS[next_key++]);
}
void nothing() {}
pc::Date date() { return {2000, 1, 1, 6}; }
pc::Time time() { return {0, 0, 0, 0}; }

const pc::Backend SCRIPTED = {detect, can_show, wait_for_key, nothing, nothing, date, time};

} // namespace

int main() {
  pc::install_backend(&SCRIPTED);
  try {
    run_hemelkam_main();
  } catch (const ScriptEnded&) {
  }
  // Warm up, then time batches until a second has passed.
  for (int i = 0; i < 100; ++i) draw_sky();
  int count = 0;
  const double start = emscripten_get_now();
  double elapsed = 0;
  while (elapsed < 1000.0) {
    for (int i = 0; i < 100; ++i) draw_sky();
    count += 100;
    elapsed = emscripten_get_now() - start;
  }
  std::printf("draw_sky %.1f us over %d drawings\n", elapsed * 1000.0 / count, count);
  return 0;
}
