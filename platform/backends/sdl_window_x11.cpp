// The window backend's end when the X server goes away (it crashed, the user logged out, an
// ssh -X connection dropped). Xlib's own way out is exit(1), which runs the exit handlers, and the
// window's, closing the window, waits on the dead connection for ever. So the process ends in
// Xlib's handler itself, with one line and exit code 1, without them.
#include "platform/backends/sdl_window_parts.h"
#include "platform/platform_texts.h"

// After our own headers: Xlib's (through SDL's) define macros such as None that they would meet.
#include <SDL_syswm.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace pc::window_parts {

namespace {

[[noreturn]] void end_without_display() {
  const std::string line = filled_in(platform_texts.display_lost, {program_invocation_short_name}) + '\n';
  const ssize_t written = ::write(2, line.data(), line.size());
  (void)written;
  _exit(1);
}

// Xlib calls the first when a connection fails, and (from libX11 1.8 on) the second when the
// first returns: another library's handler may have taken the first's place.
int x_io_error(Display*) { end_without_display(); }
void x_io_error_exit(Display*, void*) { end_without_display(); }

} // namespace

void end_when_the_display_is_lost() {
  if (!sdl.xlib) return;
  using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
  const auto set = reinterpret_cast<SetIOErrorHandler>(SDL_LoadFunction(sdl.xlib, "XSetIOErrorHandler"));
  if (set) set(x_io_error);
  if (!sdl.window) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdl.window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  using ExitHandler = void (*)(Display*, void*);
  using SetExitHandler = void (*)(Display*, ExitHandler, void*);
  const auto set_exit = reinterpret_cast<SetExitHandler>(SDL_LoadFunction(sdl.xlib, "XSetIOErrorExitHandler"));
  if (set_exit) set_exit(info.info.x11.display, x_io_error_exit, nullptr);
}

} // namespace pc::window_parts
