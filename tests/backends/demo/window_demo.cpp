// A small program on the window backend for the window's smoke test: a text screen, then a VGA
// picture with known colours at known places. It says "ready text" and "ready graphics" on
// standard output when each is drawn, and prints the read_key code of every key it reads; Esc in
// graphics mode ends it. "g" in graphics mode sends an event to a window that is not there over a
// connection of its own to the X server and says "sent" once the server has answered, as SDL's
// wake-up of a window that has just closed comes back.
#include <SDL.h>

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

// Xlib by name (a display is a pointer, a window an unsigned long); the event is a client message
// of 32-bit items, 24 + 5 * 8 bytes of the 192-byte event.
void send_to_a_gone_window() {
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (!xlib) return;
  using OpenDisplay = void* (*)(const char*);
  using CloseDisplay = int (*)(void*);
  using SendEvent = int (*)(void*, unsigned long, int, long, void*);
  using Sync = int (*)(void*, int);
  const auto open = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(xlib, "XOpenDisplay"));
  const auto close = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(xlib, "XCloseDisplay"));
  const auto send = reinterpret_cast<SendEvent>(SDL_LoadFunction(xlib, "XSendEvent"));
  const auto sync = reinterpret_cast<Sync>(SDL_LoadFunction(xlib, "XSync"));
  void* display = open && close && send && sync ? open(nullptr) : nullptr;
  if (display) {
    constexpr int CLIENT_MESSAGE = 33;
    constexpr unsigned long NO_SUCH_WINDOW = 0x1FFFFFFF;
    long event[24] = {};
    event[0] = CLIENT_MESSAGE;
    event[4] = static_cast<long>(NO_SUCH_WINDOW); // the window, after type, serial, sent, display
    event[6] = 32;                                // the format, after the message type
    send(display, NO_SUCH_WINDOW, 0, 0, event);
    sync(display, 0);
    close(display);
  }
  SDL_UnloadObject(xlib);
  say("sent");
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
  for (int key = read_key(); key != 27; key = read_key())
    if (key == 'g') send_to_a_gone_window();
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
