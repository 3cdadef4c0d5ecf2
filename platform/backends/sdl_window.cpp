// The window backend on SDL2: a streaming texture of the mode's size, filled from the visual page
// through the palette (or from the text console in 8 x 16 cells with a blinking cursor), scaled
// to a 4:3 picture with whole-number vertical factors and letterboxed in the window. Keys with a
// character come from text input, the others from key events; presenting never waits for the
// display.
#include "platform/backends/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/png_io.h"
#include "platform/render.h"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A poll or page flip presents at most this often (the display rate), and looks at the window's
// events at most this often, so that a loop drawing thousands of pictures a second is not slowed.
constexpr auto FRAME = 16667us;
constexpr auto EVENT_INTERVAL = 1ms;
// The text cursor blinks like the PC's: about 16 frames on and 16 off.
constexpr auto BLINK = 267ms;
constexpr auto IDLE_WAIT = 250ms;

constexpr int TEXT_WIDTH = TEXT_COLUMNS * 8;
constexpr int CELL_HEIGHT = 16;
constexpr int TEXT_HEIGHT = TEXT_ROWS * CELL_HEIGHT;
// The cursor is the underline of the 16-line cell.
constexpr int CURSOR_FIRST_LINE = 13;
constexpr int CURSOR_LAST_LINE = 14;

constexpr int BASE_WIDTH = 640;
constexpr int BASE_HEIGHT = 480;
constexpr int MIN_WIDTH = 320;
constexpr int MIN_HEIGHT = 240;

// The bell: a square wave of about the PC speaker's beep.
constexpr int BEEP_RATE = 22050;
constexpr int BEEP_FREQUENCY = 880;
constexpr int BEEP_MILLISECONDS = 100;
constexpr int BEEP_AMPLITUDE = 4000;

// ---- Key events ----------------------------------------------------------------------------

enum class When { Always, Alt, Ctrl, Shift, NumLockOff };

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

struct WindowState {
  bool open = false;
  bool at_exit_registered = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int texture_width = 0, texture_height = 0;
  bool full_screen = false;
  // What the texture holds.
  bool texture_valid = false;
  bool texture_graphics = false;
  std::uint32_t texture_serial = 0;
  bool texture_cursor = false;
  // The cursor's cell; it blinks from blink_start, which a move of the cursor resets.
  int cursor_column = 0, cursor_row = 0;
  Clock::time_point blink_start{};
  bool present_wanted = false; // the window must be drawn again (exposed, resized)
  // The key of the last key event, held back until it is clear that the same press gave no text.
  bool key_held = false;
  Key held_key{};
  Clock::time_point last_present{}, last_events{};
  // The bell.
  bool audio_tried = false;
  SDL_AudioDeviceID audio = 0;
  std::vector<std::int16_t> beep_samples;
  int screenshot_number = 0;
};

WindowState s;

std::uint32_t argb(const RGB63& c) {
  return 0xFF000000u | std::uint32_t(level_63_to_255(c.r)) << 16 |
         std::uint32_t(level_63_to_255(c.g)) << 8 | std::uint32_t(level_63_to_255(c.b));
}

bool ensure_texture(int width, int height) {
  if (s.texture && s.texture_width == width && s.texture_height == height) return true;
  if (s.texture) SDL_DestroyTexture(s.texture);
  s.texture_valid = false;
  s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
  if (!s.texture) return false;
  SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeNearest);
  s.texture_width = width;
  s.texture_height = height;
  return true;
}

void upload_graphics(const GraphicsView& view) {
  if (!ensure_texture(view.width, view.height)) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) != 0) return;
  window_convert_page(view.visual, view.width, view.height, view.palette,
                      static_cast<std::uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(s.texture);
  s.texture_valid = true;
  s.texture_graphics = true;
  s.texture_serial = view.frame_serial;
}

void upload_text(const ConsoleView& view, bool cursor_on) {
  if (!ensure_texture(TEXT_WIDTH, TEXT_HEIGHT)) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) != 0) return;
  window_convert_text(view, cursor_on, static_cast<std::uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(s.texture);
  s.texture_valid = true;
  s.texture_graphics = false;
  s.texture_serial = view.serial;
  s.texture_cursor = cursor_on;
}

bool cursor_phase_on(Clock::time_point now) { return ((now - s.blink_start) / BLINK) % 2 == 0; }

// Brings the texture up to date and draws the window.
void present() {
  if (!s.open) return;
  const Clock::time_point now = Clock::now();
  const GraphicsView graphics = graphics_view();
  bool changed = false;
  if (graphics.graphics_mode && graphics.visual) {
    if (!s.texture_valid || !s.texture_graphics || graphics.frame_serial != s.texture_serial ||
        graphics.width != s.texture_width || graphics.height != s.texture_height) {
      upload_graphics(graphics);
      changed = true;
    }
  } else {
    const ConsoleView console = console_view();
    if (console.cursor_column != s.cursor_column || console.cursor_row != s.cursor_row) {
      s.cursor_column = console.cursor_column;
      s.cursor_row = console.cursor_row;
      s.blink_start = now;
    }
    const bool cursor_on = cursor_phase_on(now);
    if (!s.texture_valid || s.texture_graphics || console.serial != s.texture_serial ||
        cursor_on != s.texture_cursor) {
      upload_text(console, cursor_on);
      changed = true;
    }
  }
  if (!changed && !s.present_wanted) return;
  s.present_wanted = false;
  s.last_present = now;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(s.renderer, &width, &height) != 0 || width <= 0 || height <= 0) return;
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  if (s.texture && s.texture_valid) {
    const WindowRect r = window_picture_rect(width, height, s.texture_width, s.texture_height);
    const SDL_Rect target{r.x, r.y, r.w, r.h};
    SDL_RenderCopy(s.renderer, s.texture, nullptr, &target);
  }
  SDL_RenderPresent(s.renderer);
}

void close_window() {
  if (s.audio) SDL_CloseAudioDevice(s.audio);
  if (s.texture) SDL_DestroyTexture(s.texture);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  SDL_Quit();
  const bool registered = s.at_exit_registered;
  s = WindowState{};
  s.at_exit_registered = registered;
}

// Saves what the screen shows, unscaled, as the first free hemelkam-NNN.png in the current folder.
void save_screen() {
  const RgbImage image = render_screen();
  std::string name;
  std::error_code error;
  do {
    ++s.screenshot_number;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "hemelkam-%03d.png", s.screenshot_number);
    name = buffer;
  } while (std::filesystem::exists(name, error) && s.screenshot_number < 100000);
  const std::filesystem::path where = std::filesystem::absolute(name, error);
  if (write_png_rgb(name, image.width, image.height, image.rgb))
    std::cerr << "Scherm bewaard als / screen saved as " << where.string() << '\n';
  else
    std::cerr << "Scherm niet bewaard / could not save the screen as " << where.string() << '\n';
}

void toggle_full_screen() {
  s.full_screen = !s.full_screen;
  SDL_SetWindowFullscreen(s.window, s.full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  s.present_wanted = true;
}

void key_event(const SDL_KeyboardEvent& key) {
  const WindowKeyResult r = window_translate_key(key.keysym.sym, modifiers_of(key.keysym.mod));
  // A held key repeats; a held full-screen or screen-saving key does not.
  if (key.repeat && r.action != WindowKeyAction::Deliver) return;
  switch (r.action) {
  case WindowKeyAction::None: return;
  case WindowKeyAction::Deliver:
    s.key_held = true;
    s.held_key = r.key;
    return;
  case WindowKeyAction::ToggleFullScreen: toggle_full_screen(); return;
  case WindowKeyAction::SaveScreen: save_screen(); return;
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

// A held key goes into the buffer (a full buffer drops it, as the PC does).
void release_held_key() {
  if (!s.key_held) return;
  s.key_held = false;
  push_key(s.held_key);
}

void handle_event(const SDL_Event& e) {
  // Text right after a key event came from the same press (the keypad with NumLock on, whatever
  // the modifier state said): the text is the key then.
  if (e.type == SDL_TEXTINPUT)
    s.key_held = false;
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
    s.present_wanted = true;
    return;
  case SDL_KEYDOWN:
    key_event(e.key);
    return;
  case SDL_TEXTINPUT:
    text_event(e.text.text);
    return;
  case SDL_RENDER_TARGETS_RESET:
    s.texture_valid = false;
    s.present_wanted = true;
    return;
  case SDL_RENDER_DEVICE_RESET:
    // The texture's contents are gone with the device: make a new one.
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    s.texture_width = s.texture_height = 0;
    s.texture_valid = false;
    s.present_wanted = true;
    return;
  default:
    return;
  }
}

void take_events() {
  s.last_events = Clock::now();
  SDL_Event e;
  while (s.open && SDL_PollEvent(&e)) handle_event(e);
  release_held_key();
}

int milliseconds(Clock::duration d) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
  return static_cast<int>(std::clamp<long long>(ms, 1, 1000));
}

bool detect(int& driver, int& mode) {
  driver = VGA;
  mode = VGAHI;
  return true;
}

bool can_show(int driver, int mode) {
  switch (driver) {
  case CGA: return mode == CGAHI;
  case EGA: return mode == EGALO || mode == EGAHI;
  case HERCMONO: return mode == HERCMONOHI;
  case VGA: return mode == VGALO || mode == VGAMED || mode == VGAHI;
  default: return false;
  }
}

void wait_for_key() {
  present();
  while (s.open && key_buffer_empty()) {
    Clock::duration wait = IDLE_WAIT;
    if (!graphics_view().graphics_mode) {
      // Wake up for the next change of the cursor's blink.
      const auto since = Clock::now() - s.blink_start;
      wait = BLINK - since % BLINK;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, milliseconds(wait))) {
      handle_event(e);
      take_events();
    }
    release_held_key();
    present();
  }
}

void present_at_display_rate() {
  const Clock::time_point now = Clock::now();
  if (now - s.last_events >= EVENT_INTERVAL) take_events();
  if (s.present_wanted || now - s.last_present >= FRAME) present();
}

void open_audio() {
  s.audio_tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = BEEP_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  s.audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!s.audio) return;
  const int count = BEEP_RATE * BEEP_MILLISECONDS / 1000;
  const int half_period = BEEP_RATE / (2 * BEEP_FREQUENCY);
  s.beep_samples.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    s.beep_samples[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>((i / half_period) % 2 == 0 ? BEEP_AMPLITUDE : -BEEP_AMPLITUDE);
  SDL_PauseAudioDevice(s.audio, 0);
}

void beep() {
  if (!s.open) return;
  if (!s.audio_tried) open_audio();
  if (!s.audio) return;
  const auto bytes = static_cast<Uint32>(s.beep_samples.size() * sizeof(std::int16_t));
  // Bells in quick succession do not pile up into a long tone.
  if (SDL_GetQueuedAudioSize(s.audio) >= bytes) return;
  SDL_QueueAudio(s.audio, s.beep_samples.data(), bytes);
}

const Backend WINDOW = {detect, can_show, wait_for_key, present_at_display_rate,
                        present_at_display_rate, beep, system_date, system_time};

bool empty(const char* value) { return value == nullptr || *value == '\0'; }

void shutdown_at_exit() { window_backend_shutdown(); }

} // namespace

WindowKeyResult window_translate_key(std::int32_t keycode, unsigned modifiers) {
  for (const KeyRule& rule : KEY_RULES)
    if (rule.keycode == keycode && rule_fits(rule.when, modifiers)) return {rule.action, rule.key};
  return {WindowKeyAction::None, {}};
}

WindowRect window_picture_rect(int drawable_width, int drawable_height, int width, int height) {
  if (drawable_width <= 0 || drawable_height <= 0 || width <= 0 || height <= 0) return {0, 0, 0, 0};
  // The largest 4:3 area of the drawable.
  std::int64_t box_w = drawable_width, box_h = drawable_height;
  if (box_w * 3 > box_h * 4)
    box_w = box_h * 4 / 3;
  else
    box_h = box_w * 3 / 4;
  std::int64_t w = box_w, h = box_h;
  // A whole number of lines per row, unless the picture would then lose pixel columns.
  const std::int64_t factor = box_h / height;
  const std::int64_t whole_h = factor * height;
  const std::int64_t whole_w = std::min<std::int64_t>((whole_h * 8 + 3) / 6, drawable_width); // round(4 h / 3)
  if (factor >= 1 && whole_w >= width) {
    h = whole_h;
    w = whole_w;
  }
  return {static_cast<int>((drawable_width - w) / 2), static_cast<int>((drawable_height - h) / 2),
          static_cast<int>(w), static_cast<int>(h)};
}

void window_convert_page(const std::uint8_t* indices, int width, int height, const RGB63* palette,
                         std::uint32_t* out, int out_pitch) {
  std::uint32_t lookup[16];
  for (int i = 0; i < 16; ++i) lookup[i] = argb(palette[i]);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = indices + static_cast<std::size_t>(y) * width;
    std::uint32_t* row = out + static_cast<std::size_t>(y) * out_pitch;
    for (int x = 0; x < width; ++x) row[x] = lookup[in[x] & 15];
  }
}

void window_convert_text(const ConsoleView& view, bool cursor_on, std::uint32_t* out, int out_pitch) {
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = argb(text_colours()[i]);
  for (int row = 0; row < TEXT_ROWS; ++row)
    for (int column = 0; column < TEXT_COLUMNS; ++column) {
      const TextCell cell = view.cells[row * TEXT_COLUMNS + column];
      const std::uint32_t fg = colours[cell.attr & 15], bg = colours[(cell.attr >> 4) & 15];
      const std::uint8_t* glyph = font_rows(cell.ch);
      const bool cursor_here =
          cursor_on && column + 1 == view.cursor_column && row + 1 == view.cursor_row;
      for (int line = 0; line < CELL_HEIGHT; ++line) {
        std::uint8_t bits = glyph[line / 2];
        if (cursor_here && line >= CURSOR_FIRST_LINE && line <= CURSOR_LAST_LINE) bits = 0xFF;
        std::uint32_t* p = out + static_cast<std::size_t>(row * CELL_HEIGHT + line) * out_pitch + column * 8;
        for (int b = 0; b < 8; ++b) p[b] = (bits & (0x80 >> b)) ? fg : bg;
      }
    }
}

bool window_backend_install() {
  if (s.open) {
    install_backend(&WINDOW);
    return true;
  }
  if (empty(std::getenv("DISPLAY")) && empty(std::getenv("WAYLAND_DISPLAY")) &&
      empty(std::getenv("SDL_VIDEODRIVER")))
    return false;
  // Ctrl-C in the starting terminal ends the program the default way; no vertical sync, so that
  // presenting never waits; a full-screen window stays when another window gets the focus.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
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
  s.window = SDL_CreateWindow("Hemelkam", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              BASE_WIDTH * factor, BASE_HEIGHT * factor,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (s.window) {
    s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!s.window || !s.renderer) {
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_Quit();
    return false;
  }
  SDL_SetWindowMinimumSize(s.window, MIN_WIDTH, MIN_HEIGHT);
  SDL_StartTextInput();
  s.open = true;
  s.blink_start = Clock::now();
  s.present_wanted = true;
  if (!s.at_exit_registered) {
    s.at_exit_registered = true;
    std::atexit(shutdown_at_exit);
  }
  install_backend(&WINDOW);
  present();
  return true;
}

void window_backend_shutdown() {
  if (!s.open) return;
  close_window();
  // Without the window no key can come: a wait for one now ends the program.
  if (&backend() == &WINDOW) install_backend(nullptr);
}

} // namespace pc
