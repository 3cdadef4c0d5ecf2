// The window backend on SDL2: the window, its events and waits, and its start and end. The layer
// says when to present (a finished page, a wait of the program) and paces stepped drawings to the
// display's rate; the backend supplies the clock, the wait and the present. Keys with a character
// come from text input, the others from key events (sdl_window_keys.cpp); clicks, drags and the
// wheel on the picture are reported in the page's pixels (sdl_window_pointer.cpp). The picture is
// made in sdl_window_present.cpp, full screen in sdl_window_full_screen.cpp, the bell in
// sdl_window_bell.cpp and screenshots in sdl_window_screenshots.cpp; one state record serves them
// all (sdl_window_parts.h). The display and sound libraries say nothing on standard error; where
// no sound device opens the bell flashes the picture.
#include "platform/backends/sdl_window.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/sdl_window_parts.h"
#include "platform/clock.h"
#include "platform/platform_texts.h"
#include "platform/pointer.h"

namespace pc::window_parts {

WindowState sdl;

namespace {

// A test for a key looks at the window's events at most this often, so that a loop drawing
// thousands of pictures a second is not slowed.
constexpr auto EVENT_INTERVAL = 1ms;
constexpr auto IDLE_WAIT = 250ms;

constexpr int BASE_WIDTH = 640;
constexpr int BASE_HEIGHT = 480;
constexpr int MIN_WIDTH = 320;
constexpr int MIN_HEIGHT = 240;

// The state is cleared before SDL is shut down: should the display library end the process on
// the way (as Xlib does on a protocol error), the exit handler finds the window closed and does
// not release anything twice.
void close_window() {
  install_frame_output(nullptr, 0, 0);
  install_idle_wait(nullptr);
  const WindowState closing = std::exchange(sdl, WindowState{});
  sdl.at_exit_registered = closing.at_exit_registered;
  sdl.xlib = closing.xlib;
  sdl.x_next_error_handler = closing.x_next_error_handler;
  if (closing.audio) SDL_CloseAudioDevice(closing.audio);
  if (closing.texture) SDL_DestroyTexture(closing.texture);
  if (closing.renderer) SDL_DestroyRenderer(closing.renderer);
  if (closing.window) SDL_DestroyWindow(closing.window);
  SDL_Quit();
}

void handle_event(const SDL_Event& e) {
  // Text right after a key event came from the same press (the keypad with NumLock on, whatever
  // the modifier state said): the text is the key then.
  if (e.type == SDL_TEXTINPUT)
    sdl.key_held = false;
  else
    release_held_key();
  if (pointer_event(e)) return;
  switch (e.type) {
  case SDL_QUIT:
    window_backend_shutdown();
    exit_program(0);
  case SDL_WINDOWEVENT:
    if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
      window_backend_shutdown();
      exit_program(0);
    }
    sdl.present_wanted = true;
    return;
  case SDL_KEYDOWN:
    key_event(e.key);
    return;
  case SDL_TEXTINPUT:
    text_event(e.text.text);
    return;
  case SDL_RENDER_TARGETS_RESET:
    sdl.texture_valid = false;
    sdl.present_wanted = true;
    return;
  case SDL_RENDER_DEVICE_RESET:
    // The texture's contents are gone with the device: make a new one.
    if (sdl.texture) SDL_DestroyTexture(sdl.texture);
    sdl.texture = nullptr;
    sdl.texture_width = sdl.texture_height = 0;
    sdl.texture_valid = false;
    sdl.present_wanted = true;
    return;
  default:
    return;
  }
}

void take_events() {
  sdl.last_events = Clock::now();
  SDL_Event e;
  while (sdl.open && SDL_PollEvent(&e)) handle_event(e);
  release_held_key();
}

int milliseconds(Clock::duration d) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
  return static_cast<int>(std::clamp<long long>(ms, 1, 1000));
}

// Waits for an event up to the given time and takes it with any that follow.
void wait_for_events(Clock::duration longest) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, milliseconds(longest))) {
    handle_event(e);
    take_events();
  }
  release_held_key();
}

// The next moment the waiting window must look again: the cursor's blink, the end of the bell's
// flash, the end of a note in the title.
Clock::duration until_next_change(Clock::time_point now) {
  Clock::duration wait = IDLE_WAIT;
  if (!graphics_view().graphics_mode) wait = std::min(wait, BLINK - (now - sdl.blink_start) % BLINK);
  if (now < sdl.flash_until) wait = std::min<Clock::duration>(wait, sdl.flash_until - now);
  if (sdl.title_noted) wait = std::min<Clock::duration>(wait, std::max<Clock::duration>(sdl.title_until - now, 1ms));
  return wait;
}

// The program waits for a key (or the pointer): what it shows is complete, so every change of the
// window's own (blink, flash, exposure, a screenshot) is presented at once.
void wait_for_key() {
  while (sdl.open && key_buffer_empty() && !pointer_waiting()) {
    present();
    wait_for_events(until_next_change(Clock::now()));
  }
}

// The rest between two readings of the clock: as a wait for a key, but for a limited time.
void rest(int milliseconds_to_rest) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds_to_rest);
  for (Clock::time_point now = Clock::now(); sdl.open && now < end && key_buffer_empty(); now = Clock::now()) {
    present();
    wait_for_events(std::min(end - now, until_next_change(now)));
  }
}

// A test for a key: takes the window's input, presents nothing.
void poll() {
  if (Clock::now() - sdl.last_events >= EVENT_INTERVAL) take_events();
}

// The output for the layer's frames: a steady clock, a wait that keeps taking input (and never
// presents, so the page on view keeps its whole slot), and the present.
std::int64_t now_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

void wait_until_us(std::int64_t when_us) {
  const Clock::time_point end{std::chrono::microseconds(when_us)};
  for (;;) {
    take_events();
    const Clock::duration left = end - Clock::now();
    if (left <= Clock::duration::zero() || !sdl.open) return;
    if (left > 2ms) {
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left - 1ms).count())))
        handle_event(e);
    } else {
      std::this_thread::sleep_until(end);
    }
  }
}

const FrameOutput OUTPUT = {now_us, wait_until_us, present};

const Backend WINDOW = {pixel_display_detect, pixel_display_can_show, wait_for_key, poll, beep,
                        system_date, system_time};

bool empty(const char* value) { return value == nullptr || *value == '\0'; }

void shutdown_at_exit() { window_backend_shutdown(); }

// The display libraries' own messages are not the program's.
void quiet_log(void*, int, SDL_LogPriority, const char*) {}

// SDL wakes its own wait for events by sending the window an event over a second connection to
// the server; one sent just before the window closes can be taken after the window has gone, and
// comes back as BadWindow of a SendEvent when SDL shuts down. Xlib's own handler would end the
// program over that (with code 1 and a message on standard error); it is harmless and goes
// unsaid. Every other report goes to the handler that was there before.
int x_error(void* display, XErrorReport* report) {
  if (report && report->error_code == X_BAD_WINDOW && report->request_code == X_SEND_EVENT) return 0;
  return sdl.x_next_error_handler ? sdl.x_next_error_handler(display, report) : 0;
}

// Set before SDL starts its X driver, which keeps the handler it finds and puts it back on shutting
// down; with the handler of a lost connection (sdl_window_x11.cpp). Xlib is looked up by name, as
// SDL does; without it there is nothing to set.
void handle_late_x_wakeups() {
  if (!sdl.xlib) sdl.xlib = SDL_LoadObject("libX11.so.6");
  if (!sdl.xlib) return;
  using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
  const auto set = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(sdl.xlib, "XSetErrorHandler"));
  if (set) {
    const XErrorHandler before = set(x_error);
    if (before != x_error) sdl.x_next_error_handler = before;
  }
  end_when_the_display_is_lost();
}

// Under a limit of the address space OpenGL's drivers may not start (Mesa's software rasteriser
// ends the process trying): below this limit the window draws with SDL's own renderer, as it does
// where OpenGL is drawn by the processor anyway.
constexpr unsigned long long OPENGL_ADDRESS_SPACE = 16ULL << 30;

// The limit in MiB when it is below OPENGL_ADDRESS_SPACE, else 0.
unsigned long long address_space_limit_mib() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
      limit.rlim_cur >= OPENGL_ADDRESS_SPACE)
    return 0;
  return limit.rlim_cur >> 20;
}

// Starts the video: the driver the user named, else X11 or Wayland by what the environment has,
// so that no other driver is tried (and complains) when the display cannot be reached.
bool start_video() {
  if (!empty(std::getenv("DISPLAY"))) handle_late_x_wakeups();
  if (!empty(std::getenv("SDL_VIDEODRIVER"))) return SDL_Init(SDL_INIT_VIDEO) == 0;
  std::vector<const char*> drivers;
  if (!empty(std::getenv("WAYLAND_DISPLAY"))) drivers.push_back("wayland");
  if (!empty(std::getenv("DISPLAY"))) drivers.push_back("x11");
  for (const char* driver : drivers) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
  }
  return false;
}

// Whether the renderer's OpenGL is a software rasteriser (Mesa's llvmpipe or softpipe, as on a
// virtual X server); its name comes from glGetString(GL_RENDERER), GL_RENDERER being 0x1F01.
bool drawn_in_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  const std::string_view name = info.name;
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = get_string ? get_string(0x1F01) : nullptr;
  if (!text) return false;
  const std::string_view gl_renderer = reinterpret_cast<const char*>(text);
  for (const std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (gl_renderer.find(software) != std::string_view::npos) return true;
  return false;
}

int display_rate() {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(sdl.window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 0;
}

} // namespace

} // namespace pc::window_parts

namespace pc {

using namespace window_parts;

bool window_backend_install() {
  if (sdl.open) {
    install_backend(&WINDOW);
    install_idle_wait(rest);
    return true;
  }
  if (empty(std::getenv("DISPLAY")) && empty(std::getenv("WAYLAND_DISPLAY")) &&
      empty(std::getenv("SDL_VIDEODRIVER")))
    return false;
  SDL_LogSetOutputFunction(quiet_log, nullptr);
  // Ctrl-C in the starting terminal ends the program the default way; no vertical sync, so that
  // presenting never waits (the layer paces the pictures); a full-screen window stays when another
  // window gets the focus.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const unsigned long long limit_mib = address_space_limit_mib();
  if (limit_mib > 0) {
    std::cerr << filled_in(platform_texts.address_space_limited,
                           {program_invocation_short_name, std::to_string(limit_mib)})
              << '\n';
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!start_video()) return false;
  // SDL falls back on drivers that show nothing; those count only when asked for by name.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (empty(wanted) || driver != wanted)) {
    SDL_Quit();
    return false;
  }

  // The largest whole multiple of 640 x 480 that fits the desktop comfortably.
  int factor = 1;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    factor = std::max(1, std::min(usable.w * 95 / 100 / BASE_WIDTH, usable.h * 95 / 100 / BASE_HEIGHT));
  sdl.window = SDL_CreateWindow(window_title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              BASE_WIDTH * factor, BASE_HEIGHT * factor,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (sdl.window && limit_mib == 0) {
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
    // The display only copies the finished picture; where OpenGL itself is drawn by the
    // processor, SDL's own copy is much the cheaper.
    if (sdl.renderer && drawn_in_software(sdl.renderer)) {
      SDL_DestroyRenderer(sdl.renderer);
      sdl.renderer = nullptr;
      // The window's own surface straight to the display, not through OpenGL again.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  if (sdl.window && !sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.window || !sdl.renderer) {
    if (sdl.window) SDL_DestroyWindow(sdl.window);
    sdl.window = nullptr;
    SDL_Quit();
    return false;
  }
  end_when_the_display_is_lost();
  SDL_SetWindowMinimumSize(sdl.window, MIN_WIDTH, MIN_HEIGHT);
  SDL_StartTextInput();
  sdl.open = true;
  sdl.blink_start = Clock::now();
  sdl.present_wanted = true;
  if (!sdl.at_exit_registered) {
    sdl.at_exit_registered = true;
    std::atexit(shutdown_at_exit);
  }
  install_backend(&WINDOW);
  install_idle_wait(rest);
  std::string warning;
  const int rate = display_rate();
  const int step_rate = step_rate_from_setting(std::getenv(STEP_RATE_SETTING), rate, warning);
  if (!warning.empty()) std::cerr << warning << '\n';
  install_frame_output(&OUTPUT, rate, step_rate);
  present();
  return true;
}

void window_backend_shutdown() {
  if (!sdl.open) return;
  close_window();
  // Without the window no key can come: a wait for one now ends the program.
  if (&backend() == &WINDOW) install_backend(nullptr);
}

} // namespace pc
