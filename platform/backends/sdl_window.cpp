// The window backend on SDL2: a streaming texture of the 4:3 picture's size, made from the visual
// page through the palette (or from the text console in 8 x 16 cells with a blinking cursor): its
// pixels repeated by whole factors and, where the picture is not a whole multiple of the mode,
// filtered to it (sharp bilinear, on the processor, so the picture is the same on every display);
// the display only copies it, letterboxed in the window. The layer says when to present (a finished page, a
// wait of the program) and paces stepped drawings to the display's rate; this file supplies the
// clock, the wait and the present. Keys with a character come from text input, the others from
// key events; clicks on the picture are reported in the page's pixels. The display and sound
// libraries say nothing on standard error; where no sound device opens the bell flashes the
// picture.
#include "platform/backends/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/frames.h"
#include "platform/picture_scale.h"
#include "platform/png_io.h"
#include "platform/pointer.h"
#include "platform/render.h"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A test for a key looks at the window's events at most this often, so that a loop drawing
// thousands of pictures a second is not slowed.
constexpr auto EVENT_INTERVAL = 1ms;
constexpr auto BLINK = std::chrono::milliseconds(TEXT_CURSOR_BLINK_MS);
constexpr auto IDLE_WAIT = 250ms;
// The visible bell, and how long a saved screen's path stays in the title.
constexpr auto BELL_FLASH = std::chrono::milliseconds(VISIBLE_BELL_MS);
constexpr auto TITLE_NOTE = 4s;

constexpr int TEXT_WIDTH = TEXT_SCREEN_WIDTH;
constexpr int TEXT_HEIGHT = TEXT_SCREEN_HEIGHT;

constexpr int BASE_WIDTH = 640;
constexpr int BASE_HEIGHT = 480;
constexpr int MIN_WIDTH = 320;
constexpr int MIN_HEIGHT = 240;

// The bell's samples a second.
constexpr int BEEP_RATE = 22050;
constexpr int BEEP_AMPLITUDE = 4000;

// ---- Key events ----------------------------------------------------------------------------

enum class When { Always, Alt, Ctrl, CtrlShift, Shift, NumLockOff };

struct KeyRule {
  SDL_Keycode keycode;
  When when;
  WindowKeyAction action;
  Key key;
};

constexpr KeyRule deliver(SDL_Keycode keycode, When when, Key key) {
  return {keycode, when, WindowKeyAction::Deliver, key};
}
constexpr KeyRule deliver(SDL_Keycode keycode, Key key) { return deliver(keycode, When::Always, key); }
constexpr Key extended(std::uint8_t scan_code) { return {0, scan_code}; }
constexpr Key character(std::uint8_t ch) { return {ch, 0}; }

// The first rule that fits an event decides. Keys with a character are missing on purpose: they
// arrive as text input (with dead keys and AltGr applied), so they never arrive twice. The keypad
// with NumLock on gives its digits as text too.
constexpr KeyRule KEY_RULES[] = {
    {SDLK_RETURN, When::Alt, WindowKeyAction::ToggleFullScreen, {}},
    {SDLK_KP_ENTER, When::Alt, WindowKeyAction::ToggleFullScreen, {}},
    {SDLK_F11, When::Always, WindowKeyAction::ToggleFullScreen, {}},
    {SDLK_F5, When::CtrlShift, WindowKeyAction::SaveModePixels, {}},
    {SDLK_F5, When::Ctrl, WindowKeyAction::SaveScreen, {}},
    deliver(SDLK_RETURN, character(13)),
    deliver(SDLK_KP_ENTER, character(13)),
    deliver(SDLK_ESCAPE, character(27)),
    deliver(SDLK_BACKSPACE, character(8)),
    deliver(SDLK_TAB, When::Shift, extended(scan::ShiftTab)),
    deliver(SDLK_TAB, character(9)),
    deliver(SDLK_F1, extended(scan::F1)),
    deliver(SDLK_F2, extended(scan::F2)),
    deliver(SDLK_F3, extended(scan::F3)),
    deliver(SDLK_F4, extended(scan::F4)),
    deliver(SDLK_F5, extended(scan::F5)),
    deliver(SDLK_F6, extended(scan::F6)),
    deliver(SDLK_F7, extended(scan::F7)),
    deliver(SDLK_F8, extended(scan::F8)),
    deliver(SDLK_F9, extended(scan::F9)),
    deliver(SDLK_F10, extended(scan::F10)),
    deliver(SDLK_UP, extended(scan::Up)),
    deliver(SDLK_DOWN, extended(scan::Down)),
    deliver(SDLK_LEFT, extended(scan::Left)),
    deliver(SDLK_RIGHT, extended(scan::Right)),
    deliver(SDLK_HOME, extended(scan::Home)),
    deliver(SDLK_END, extended(scan::End)),
    deliver(SDLK_PAGEUP, extended(scan::PgUp)),
    deliver(SDLK_PAGEDOWN, extended(scan::PgDn)),
    deliver(SDLK_INSERT, extended(scan::Ins)),
    deliver(SDLK_DELETE, extended(scan::Del)),
    deliver(SDLK_KP_8, When::NumLockOff, extended(scan::Up)),
    deliver(SDLK_KP_2, When::NumLockOff, extended(scan::Down)),
    deliver(SDLK_KP_4, When::NumLockOff, extended(scan::Left)),
    deliver(SDLK_KP_6, When::NumLockOff, extended(scan::Right)),
    deliver(SDLK_KP_7, When::NumLockOff, extended(scan::Home)),
    deliver(SDLK_KP_1, When::NumLockOff, extended(scan::End)),
    deliver(SDLK_KP_9, When::NumLockOff, extended(scan::PgUp)),
    deliver(SDLK_KP_3, When::NumLockOff, extended(scan::PgDn)),
    deliver(SDLK_KP_0, When::NumLockOff, extended(scan::Ins)),
    deliver(SDLK_KP_PERIOD, When::NumLockOff, extended(scan::Del)),
};

bool rule_fits(When when, unsigned modifiers) {
  switch (when) {
  case When::Always: return true;
  case When::Alt: return (modifiers & WINDOW_ALT) != 0;
  case When::Ctrl: return (modifiers & WINDOW_CTRL) != 0;
  case When::CtrlShift: return (modifiers & WINDOW_CTRL) != 0 && (modifiers & WINDOW_SHIFT) != 0;
  case When::Shift: return (modifiers & WINDOW_SHIFT) != 0;
  case When::NumLockOff: return (modifiers & WINDOW_NUM_LOCK) == 0;
  }
  return false;
}

unsigned modifiers_of(Uint16 mod) {
  unsigned m = 0;
  if (mod & KMOD_SHIFT) m |= WINDOW_SHIFT;
  if (mod & KMOD_CTRL) m |= WINDOW_CTRL;
  if (mod & KMOD_ALT) m |= WINDOW_ALT;
  if (mod & KMOD_NUM) m |= WINDOW_NUM_LOCK;
  return m;
}

// ---- The window ----------------------------------------------------------------------------

enum class Shot { None, Picture, ModePixels };

// X's report of a failed request (Xlib's XErrorEvent) as far as it is read here, and its handler.
struct XErrorReport {
  int type;
  void* display;
  unsigned long resource;
  unsigned long serial;
  unsigned char error_code, request_code, minor_code;
};
using XErrorHandler = int (*)(void*, XErrorReport*);
constexpr unsigned char X_BAD_WINDOW = 3, X_SEND_EVENT = 25;

struct WindowState {
  bool open = false;
  bool at_exit_registered = false;
  // Xlib, looked up once, and the X error handler that was there before ours; both outlive the
  // window.
  void* xlib = nullptr;
  XErrorHandler x_next_error_handler = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int texture_width = 0, texture_height = 0;
  // Full screen, and the window's place and size to go back to.
  bool full_screen = false;
  bool full_screen_by_size = false;
  SDL_Rect windowed{};
  // What the texture holds.
  bool texture_valid = false;
  bool texture_graphics = false;
  std::uint32_t texture_serial = 0;
  bool texture_cursor = false;
  bool texture_inverted = false;
  // The text screen at its own size, before its pixels are repeated into the texture.
  std::vector<std::uint32_t> text_pixels;
  // The cursor's cell; it blinks from blink_start, which a move of the cursor resets.
  int cursor_column = 0, cursor_row = 0;
  Clock::time_point blink_start{};
  bool present_wanted = false; // the window must be drawn again (exposed, resized)
  // The key of the last key event, held back until it is clear that the same press gave no text.
  bool key_held = false;
  Key held_key{};
  Clock::time_point last_events{};
  // Where the last picture went in the drawable, and the size of what it showed.
  PictureRect picture{};
  int shown_width = 0, shown_height = 0;
  // The bell: a tone, or where none can sound, the picture inverted until flash_until.
  bool audio_tried = false;
  SDL_AudioDeviceID audio = 0;
  std::vector<std::int16_t> beep_samples;
  Clock::time_point flash_until{};
  // A screenshot asked for, taken at the next present; a saved path in the title until title_until.
  Shot shot = Shot::None;
  int screenshot_number = 0;
  bool title_noted = false;
  Clock::time_point title_until{};
};

WindowState sdl;

// The texture has the picture's size: the picture is made here, the display only copies it.
bool ensure_texture(int width, int height) {
  if (sdl.texture && sdl.texture_width == width && sdl.texture_height == height) return true;
  if (sdl.texture) SDL_DestroyTexture(sdl.texture);
  sdl.texture_valid = false;
  sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
  if (!sdl.texture) {
    sdl.texture_width = sdl.texture_height = 0;
    return false;
  }
  SDL_SetTextureScaleMode(sdl.texture, SDL_ScaleModeNearest);
  sdl.texture_width = width;
  sdl.texture_height = height;
  return true;
}

bool cursor_phase_on(Clock::time_point now) { return ((now - sdl.blink_start) / BLINK) % 2 == 0; }

// Fills the texture with the picture: the screen's pixels repeated by whole factors where the
// picture is a whole multiple of the mode, else sharp bilinear.
bool upload(const GraphicsView& graphics, const PictureScaling& scaling, bool cursor_on, bool invert) {
  const PictureRect& picture = scaling.picture;
  if (picture.w <= 0 || picture.h <= 0 || !ensure_texture(picture.w, picture.h)) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(sdl.texture, nullptr, &pixels, &pitch) != 0) return false;
  auto* out = static_cast<std::uint32_t*>(pixels);
  if (graphics.graphics_mode) {
    if (scaling.linear)
      sharp_bilinear_indexed(graphics.visual, graphics.width, graphics.height, graphics.palette, scaling,
                             invert, out, pitch / 4);
    else
      enlarge_indexed(graphics.visual, graphics.width, graphics.height, graphics.palette,
                      picture.w / graphics.width, picture.h / graphics.height, invert, out, pitch / 4);
    sdl.texture_serial = graphics.frame_serial;
  } else {
    const ConsoleView console = console_view();
    sdl.text_pixels.resize(static_cast<std::size_t>(TEXT_WIDTH) * TEXT_HEIGHT);
    window_convert_text(console, cursor_on, sdl.text_pixels.data(), TEXT_WIDTH);
    if (scaling.linear)
      sharp_bilinear_argb(sdl.text_pixels.data(), TEXT_WIDTH, TEXT_HEIGHT, TEXT_WIDTH, scaling, invert, out,
                          pitch / 4);
    else
      enlarge_argb(sdl.text_pixels.data(), TEXT_WIDTH, TEXT_HEIGHT, TEXT_WIDTH, picture.w / TEXT_WIDTH,
                   picture.h / TEXT_HEIGHT, invert, out, pitch / 4);
    sdl.texture_serial = console.serial;
    sdl.texture_cursor = cursor_on;
  }
  SDL_UnlockTexture(sdl.texture);
  sdl.texture_valid = true;
  sdl.texture_graphics = graphics.graphics_mode;
  sdl.texture_inverted = invert;
  return true;
}

// The first free hemelkam-NNN.png in the folder.
std::filesystem::path free_name(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path path;
  do {
    ++sdl.screenshot_number;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "hemelkam-%03d.png", sdl.screenshot_number);
    path = folder / buffer;
  } while (std::filesystem::exists(path, error) && sdl.screenshot_number < 100000);
  return path;
}

// The user's pictures folder: XDG_PICTURES_DIR from the user's folder settings, else ~/Pictures,
// else the home folder.
std::filesystem::path pictures_folder() {
  const char* home_value = std::getenv("HOME");
  const std::filesystem::path home = home_value && *home_value ? home_value : "/";
  const char* config_value = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path config = config_value && *config_value ? config_value : home / ".config";
  std::ifstream dirs(config / "user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(dirs, line)) {
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) value = home.string() + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  std::error_code error;
  if (std::filesystem::is_directory(home / "Pictures", error)) return home / "Pictures";
  return home;
}

void note_in_title(const std::string& text) {
  SDL_SetWindowTitle(sdl.window, (window_title() + " - " + text).c_str());
  sdl.title_noted = true;
  sdl.title_until = Clock::now() + TITLE_NOTE;
}

// Writes the image into the current folder, or where that fails into the pictures folder; says
// where on standard error and in the title.
void save_image(const RgbImage& image) {
  std::error_code error;
  std::filesystem::path where;
  bool saved = false;
  for (const std::filesystem::path& folder : {std::filesystem::current_path(error), pictures_folder()}) {
    if (folder.empty()) continue;
    where = std::filesystem::absolute(free_name(folder), error);
    const bool was_there = std::filesystem::exists(where, error);
    if (write_png_rgb(where.string(), image.width, image.height, image.rgb)) {
      saved = true;
      break;
    }
    // Only the part of a picture just begun goes, never what was there before.
    if (!was_there && std::filesystem::is_regular_file(where, error)) std::filesystem::remove(where, error);
  }
  if (saved) {
    std::cerr << "Scherm bewaard als / screen saved as " << where.string() << '\n';
    note_in_title(where.string());
  } else {
    std::cerr << "Scherm niet bewaard / could not save the screen as " << where.string() << '\n';
    note_in_title("scherm niet bewaard / screen not saved");
  }
}

// The picture as drawn into the renderer, before it is presented.
RgbImage read_picture() {
  RgbImage image;
  if (sdl.picture.w <= 0 || sdl.picture.h <= 0) return image;
  image.width = sdl.picture.w;
  image.height = sdl.picture.h;
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  const SDL_Rect area{sdl.picture.x, sdl.picture.y, sdl.picture.w, sdl.picture.h};
  if (SDL_RenderReadPixels(sdl.renderer, &area, SDL_PIXELFORMAT_RGB24, image.rgb.data(), image.width * 3) != 0)
    image = RgbImage{};
  return image;
}

// Brings the texture up to date and draws the window, when anything changed or is wanted.
void present() {
  if (!sdl.open) return;
  const Clock::time_point now = Clock::now();
  if (sdl.title_noted && now >= sdl.title_until) {
    SDL_SetWindowTitle(sdl.window, window_title().c_str());
    sdl.title_noted = false;
  }
  int drawable_w = 0, drawable_h = 0;
  if (SDL_GetRendererOutputSize(sdl.renderer, &drawable_w, &drawable_h) != 0) return;
  const GraphicsView graphics = graphics_view();
  const bool on_graphics = graphics.graphics_mode && graphics.visual;
  const int width = on_graphics ? graphics.width : TEXT_WIDTH;
  const int height = on_graphics ? graphics.height : TEXT_HEIGHT;
  const PictureScaling scaling = picture_scaling(drawable_w, drawable_h, width, height);
  const bool invert = now < sdl.flash_until;
  bool cursor_on = false;
  std::uint32_t serial = graphics.frame_serial;
  if (!on_graphics) {
    const ConsoleView console = console_view();
    if (console.cursor_column != sdl.cursor_column || console.cursor_row != sdl.cursor_row) {
      sdl.cursor_column = console.cursor_column;
      sdl.cursor_row = console.cursor_row;
      sdl.blink_start = now;
    }
    cursor_on = cursor_phase_on(now);
    serial = console.serial;
  }
  const bool stale = !sdl.texture_valid || sdl.texture_graphics != on_graphics || sdl.texture_serial != serial ||
                     (!on_graphics && sdl.texture_cursor != cursor_on) || sdl.texture_inverted != invert ||
                     sdl.texture_width != scaling.picture.w || sdl.texture_height != scaling.picture.h;
  if (!stale && !sdl.present_wanted && sdl.shot == Shot::None) return;
  sdl.present_wanted = false;
  if (stale) upload(graphics, scaling, cursor_on, invert);
  sdl.picture = scaling.picture;
  sdl.shown_width = width;
  sdl.shown_height = height;
  SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdl.renderer);
  if (sdl.texture && sdl.texture_valid && scaling.picture.w > 0 && scaling.picture.h > 0) {
    const SDL_Rect target{scaling.picture.x, scaling.picture.y, scaling.picture.w, scaling.picture.h};
    SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &target);
  }
  const Shot shot = sdl.shot;
  sdl.shot = Shot::None;
  // What the window shows, at its picture's size; or the mode's own pixels, which are what this
  // present shows.
  if (shot == Shot::Picture) save_image(read_picture());
  if (shot == Shot::ModePixels) save_image(render_screen());
  SDL_RenderPresent(sdl.renderer);
}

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

void key_event(const SDL_KeyboardEvent& key) {
  const WindowKeyResult r = window_translate_key(key.keysym.sym, modifiers_of(key.keysym.mod));
  // A held key repeats; a held full-screen or screen-saving key does not.
  if (key.repeat && r.action != WindowKeyAction::Deliver) return;
  switch (r.action) {
  case WindowKeyAction::None: return;
  case WindowKeyAction::Deliver:
    sdl.key_held = true;
    sdl.held_key = r.key;
    return;
  case WindowKeyAction::ToggleFullScreen: toggle_full_screen(); return;
  case WindowKeyAction::SaveScreen: sdl.shot = Shot::Picture; return;
  case WindowKeyAction::SaveModePixels: sdl.shot = Shot::ModePixels; return;
  }
}

// Characters the code page lacks are dropped.
void text_event(const char* utf8) {
  const std::string_view text(utf8);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = decode_utf8(text, pos);
    if (c == 0xFFFD) continue;
    if (const auto code = unicode_to_cp437(c); code && *code != 0) push_key(character(*code));
  }
}

// A click of the main button on the graphics picture, in the page's pixels.
void click_event(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT || button.which == SDL_TOUCH_MOUSEID) return;
  const GraphicsView graphics = graphics_view();
  if (!graphics.graphics_mode || sdl.shown_width != graphics.width || sdl.shown_height != graphics.height)
    return;
  // Window coordinates to drawable pixels (they differ on HiDPI screens).
  int window_w = 0, window_h = 0, drawable_w = 0, drawable_h = 0;
  SDL_GetWindowSize(sdl.window, &window_w, &window_h);
  if (SDL_GetRendererOutputSize(sdl.renderer, &drawable_w, &drawable_h) != 0 || window_w <= 0 || window_h <= 0)
    return;
  const std::int64_t x = std::int64_t{button.x} * drawable_w / window_w;
  const std::int64_t y = std::int64_t{button.y} * drawable_h / window_h;
  int page_x = 0, page_y = 0;
  if (picture_pixel(sdl.picture, graphics.width, graphics.height, x, y, page_x, page_y))
    report_click(page_x, page_y, button.clicks);
}

// A held key goes into the buffer (a full buffer drops it, as the PC does).
void release_held_key() {
  if (!sdl.key_held) return;
  sdl.key_held = false;
  push_key(sdl.held_key);
}

void handle_event(const SDL_Event& e) {
  // Text right after a key event came from the same press (the keypad with NumLock on, whatever
  // the modifier state said): the text is the key then.
  if (e.type == SDL_TEXTINPUT)
    sdl.key_held = false;
  else
    release_held_key();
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
  case SDL_MOUSEBUTTONDOWN:
    click_event(e.button);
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

// The program waits for a key (or a click): what it shows is complete, so every change of the window's own
// (blink, flash, exposure, a screenshot) is presented at once.
void wait_for_key() {
  while (sdl.open && key_buffer_empty() && !click_waiting()) {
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

// Sound drivers tried when the user names none: not those that make no sound, and not ALSA (nor
// sndio, which goes through ALSA here) without a sound card: ALSA would complain on standard
// error.
bool alsa_has_a_card() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
  }
  return false;
}

bool open_audio_device() {
  SDL_AudioSpec want{};
  want.freq = BEEP_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  sdl.audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  return sdl.audio != 0;
}

void open_audio() {
  sdl.audio_tried = true;
  const char* wanted = std::getenv("SDL_AUDIODRIVER");
  if (wanted && *wanted) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (!open_audio_device()) return;
  } else {
    const int count = SDL_GetNumAudioDrivers();
    for (int i = 0; i < count && !sdl.audio; ++i) {
      const std::string_view name = SDL_GetAudioDriver(i);
      if (name == "disk" || name == "dummy") continue;
      if ((name == "alsa" || name == "sndio") && !alsa_has_a_card()) continue;
      SDL_SetHint(SDL_HINT_AUDIODRIVER, SDL_GetAudioDriver(i));
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
      if (!open_audio_device()) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!sdl.audio) return;
  }
  const int count = BEEP_RATE * BELL_TONE_MS / 1000;
  const int half_period = BEEP_RATE / (2 * BELL_TONE_HZ);
  sdl.beep_samples.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    sdl.beep_samples[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>((i / half_period) % 2 == 0 ? BEEP_AMPLITUDE : -BEEP_AMPLITUDE);
  SDL_PauseAudioDevice(sdl.audio, 0);
}

// The bell: a short tone, or where no sound device opens, the picture inverted for a moment (the
// program's own pixels are not touched).
void beep() {
  if (!sdl.open) return;
  if (!sdl.audio_tried) open_audio();
  if (!sdl.audio) {
    sdl.flash_until = Clock::now() + BELL_FLASH;
    return;
  }
  const auto bytes = static_cast<Uint32>(sdl.beep_samples.size() * sizeof(std::int16_t));
  // Bells in quick succession do not pile up into a long tone.
  if (SDL_GetQueuedAudioSize(sdl.audio) >= bytes) return;
  SDL_QueueAudio(sdl.audio, sdl.beep_samples.data(), bytes);
}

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
// down. Xlib is looked up by name, as SDL does; without it there is nothing to set.
void handle_late_x_wakeups() {
  if (!sdl.xlib) sdl.xlib = SDL_LoadObject("libX11.so.6");
  if (!sdl.xlib) return;
  using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
  const auto set = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(sdl.xlib, "XSetErrorHandler"));
  if (!set) return;
  const XErrorHandler before = set(x_error);
  if (before != x_error) sdl.x_next_error_handler = before;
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

WindowKeyResult window_translate_key(std::int32_t keycode, unsigned modifiers) {
  for (const KeyRule& rule : KEY_RULES)
    if (rule.keycode == keycode && rule_fits(rule.when, modifiers)) return {rule.action, rule.key};
  return {WindowKeyAction::None, {}};
}

void window_convert_text(const ConsoleView& view, bool cursor_on, std::uint32_t* out, int out_pitch) {
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = argb_of(text_colours()[i]);
  std::uint8_t line[TEXT_SCREEN_WIDTH];
  for (int y = 0; y < TEXT_SCREEN_HEIGHT; ++y, out += out_pitch) {
    text_screen_line(view, cursor_on, y, line);
    for (int x = 0; x < TEXT_SCREEN_WIDTH; ++x) out[x] = colours[line[x]];
  }
}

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
  if (sdl.window) {
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
    // The display only copies the finished picture; where OpenGL itself is drawn by the
    // processor, SDL's own copy is much the cheaper.
    if (sdl.renderer && drawn_in_software(sdl.renderer)) {
      SDL_DestroyRenderer(sdl.renderer);
      sdl.renderer = nullptr;
      // The window's own surface straight to the display, not through OpenGL again.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl.window || !sdl.renderer) {
    if (sdl.window) SDL_DestroyWindow(sdl.window);
    sdl.window = nullptr;
    SDL_Quit();
    return false;
  }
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

void window_present_now() {
  sdl.texture_valid = false;
  present();
}

void window_backend_shutdown() {
  if (!sdl.open) return;
  close_window();
  // Without the window no key can come: a wait for one now ends the program.
  if (&backend() == &WINDOW) install_backend(nullptr);
}

} // namespace pc
