// A small program on the terminal backend for the terminal tests: a known screen, and every key
// it reads shown on row 4 as its read_key code. "b" rings the bell, "q" ends it with exit code 0,
// "w" makes it write for ever without reading a key (as a drawing loop does).
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/backend.h"
#include "platform/backends/terminal.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

int run() {
  pc::textbackground(1);
  pc::textcolor(14);
  pc::clrscr();
  pc::write("Hemelkam terminal");
  pc::gotoxy(1, 2);
  pc::textcolor(15);
  pc::write("\xC9\xCD\xBB \xE0\xE1\xF8 \x01");
  pc::gotoxy(1, 3);
  pc::write("ready");
  pc::textbackground(0);
  pc::textcolor(7);
  pc::gotoxy(70, 25);
  pc::write("corner");
  int count = 0;
  for (;;) {
    pc::gotoxy(40, 12);
    const int key = pc::read_key();
    if (key == 'q') return 0;
    if (key == 'b') pc::bell();
    if (key == 'w')
      for (long n = 0;; ++n) {
        char line[32];
        std::snprintf(line, sizeof line, "writing %ld", n);
        pc::gotoxy(1, 25);
        pc::write(line);
        pc::backend().poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    // Each key on a row of its own, so that every report is drawn in full.
    char line[32];
    std::snprintf(line, sizeof line, "key %d.", key);
    pc::gotoxy(1, 4 + count % 20);
    pc::write(line);
    ++count;
  }
}

} // namespace

int main() {
  if (!pc::terminal_backend_install()) return 77;
  int code = 0;
  try {
    code = run();
  } catch (const pc::ProgramExit& exit) {
    code = exit.code;
  }
  pc::terminal_backend_shutdown();
  return code;
}
