// A small program on the window backend for the window's smoke test: a text screen, then a VGA
// picture with known colours at known places. It says "ready text" and "ready graphics" on
// standard output when each is drawn, and prints the read_key code of every key it reads; Esc in
// graphics mode ends it.
#include <cstdio>

#include "platform/backend.h"
#include "platform/backends/sdl_window.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace {

// Reads a key and prints its code.
int read_key() {
  const int key = pc::read_key();
  std::printf("key %d\n", key);
  std::fflush(stdout);
  return key;
}

void say(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

void fill(int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y) pc::line(left, y, right, y);
}

int run() {
  // Text: a blue screen with a red band over columns 1-40 of row 10.
  pc::textbackground(1);
  pc::textcolor(14);
  pc::clrscr();
  pc::write("Hemelkam");
  pc::textbackground(4);
  pc::gotoxy(1, 10);
  pc::write("                                        ");
  pc::gotoxy(60, 20);
  say("ready text");
  read_key();

  int driver = pc::VGA, mode = pc::VGAHI;
  pc::initgraph(driver, mode, "");
  if (pc::graphresult() != pc::grOk) return 2;
  // A red block, an orange block through a changed palette entry, white text.
  pc::setcolor(4);
  fill(10, 10, 109, 59);
  pc::setrgbpalette(2, 63, 32, 0);
  pc::setcolor(2);
  fill(300, 100, 399, 149);
  pc::setcolor(15);
  pc::moveto(200, 300);
  pc::outtext("Hemelkam");
  say("ready graphics");
  while (read_key() != 27) {
  }
  return 0;
}

} // namespace

int main() {
  if (!pc::window_backend_install()) return 77;
  int code = 0;
  try {
    code = run();
  } catch (const pc::ProgramExit& exit) {
    code = exit.code;
  }
  pc::window_backend_shutdown();
  return code;
}
