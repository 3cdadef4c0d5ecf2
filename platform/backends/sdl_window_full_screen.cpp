// The window backend's full screen: on the desktop's size and back to the window's own place and
// size; without a window manager, a borderless window as large as the screen.
#include <string_view>

#include "platform/backends/sdl_window_parts.h"

namespace pc::window_parts {

namespace {

// Whether the window is on an X display without a window manager, which would leave a full-screen
// request unanswered while SDL takes the window for screen-sized. Xlib is already loaded by SDL;
// its few functions needed here are looked up by name (X's own types: a display is a pointer,
// atoms and windows are unsigned long; 0 is None, AnyPropertyType and Success).
bool x11_without_window_manager() {
  const char* video = SDL_GetCurrentVideoDriver();
  if (!video || std::string_view(video) != "x11") return false;
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (!xlib) return false;
  using OpenDisplay = void* (*)(const char*);
  using CloseDisplay = int (*)(void*);
  using InternAtom = unsigned long (*)(void*, const char*, int);
  using RootWindow = unsigned long (*)(void*);
  using GetProperty = int (*)(void*, unsigned long, unsigned long, long, long, int, unsigned long,
                              unsigned long*, int*, unsigned long*, unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  const auto open = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(xlib, "XOpenDisplay"));
  const auto close = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(xlib, "XCloseDisplay"));
  const auto intern = reinterpret_cast<InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
  const auto root = reinterpret_cast<RootWindow>(SDL_LoadFunction(xlib, "XDefaultRootWindow"));
  const auto property = reinterpret_cast<GetProperty>(SDL_LoadFunction(xlib, "XGetWindowProperty"));
  const auto release = reinterpret_cast<Free>(SDL_LoadFunction(xlib, "XFree"));
  bool without = false;
  void* display = open && close && intern && root && property && release ? open(nullptr) : nullptr;
  if (display) {
    // A window manager that follows the desktop conventions names its window on the root window.
    const unsigned long check = intern(display, "_NET_SUPPORTING_WM_CHECK", 1);
    without = true;
    if (check != 0) {
      unsigned long type = 0, items = 0, after = 0;
      int format = 0;
      unsigned char* data = nullptr;
      if (property(display, root(display), check, 0, 1, 0, 0, &type, &format, &items, &after, &data) == 0)
        without = type == 0 || items == 0;
      if (data) release(data);
    }
    close(display);
  }
  SDL_UnloadObject(xlib);
  return without;
}

} // namespace

// Full screen on the desktop's size, and back to the window's own place and size. Without a
// window manager the window itself is made borderless and as large as the screen. The picture
// follows the drawable's real size at every present.
void toggle_full_screen() {
  if (!sdl.full_screen) {
    SDL_GetWindowPosition(sdl.window, &sdl.windowed.x, &sdl.windowed.y);
    SDL_GetWindowSize(sdl.window, &sdl.windowed.w, &sdl.windowed.h);
    SDL_Rect screen{};
    sdl.full_screen_by_size = x11_without_window_manager() &&
                            SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(sdl.window), &screen) == 0;
    if (sdl.full_screen_by_size) {
      SDL_SetWindowBordered(sdl.window, SDL_FALSE);
      SDL_SetWindowPosition(sdl.window, screen.x, screen.y);
      SDL_SetWindowSize(sdl.window, screen.w, screen.h);
      sdl.full_screen = true;
    } else {
      sdl.full_screen = SDL_SetWindowFullscreen(sdl.window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
  } else {
    if (sdl.full_screen_by_size)
      SDL_SetWindowBordered(sdl.window, SDL_TRUE);
    else
      SDL_SetWindowFullscreen(sdl.window, 0);
    SDL_SetWindowSize(sdl.window, sdl.windowed.w, sdl.windowed.h);
    SDL_SetWindowPosition(sdl.window, sdl.windowed.x, sdl.windowed.y);
    sdl.full_screen = false;
    sdl.full_screen_by_size = false;
  }
  sdl.present_wanted = true;
}

} // namespace pc::window_parts
