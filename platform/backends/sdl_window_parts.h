// What the window backend's files share: the one state record of the window and the functions
// each concern offers the others (keys, pointer, picture and present, full screen, bell,
// screenshots).
// Internal to platform/backends/sdl_window*.cpp.
#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/sdl_window.h"
#include "platform/frames.h"
#include "platform/picture_scale.h"
#include "platform/render.h"

namespace pc::window_parts {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The text cursor's blink and the visible bell.
constexpr auto BLINK = std::chrono::milliseconds(TEXT_CURSOR_BLINK_MS);
constexpr auto BELL_FLASH = std::chrono::milliseconds(VISIBLE_BELL_MS);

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
  // The main button held down on the picture: where (page pixels), with how many clicks, and
  // whether it has moved far enough from there to be a drag.
  bool pressed = false;
  int press_x = 0, press_y = 0, press_clicks = 1;
  bool dragging = false;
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

extern WindowState sdl;

// Keys (sdl_window_keys.cpp): a key event, the text of a press, and the held key into the buffer.
void key_event(const SDL_KeyboardEvent& key);
void text_event(const char* utf8);
void release_held_key();

// The pointer (sdl_window_pointer.cpp): the main button, the mouse's moves and the wheel on the
// picture as clicks, drags and notches; false for any other event.
bool pointer_event(const SDL_Event& e);

// The picture (sdl_window_present.cpp): whether the blinking cursor is on at a moment; the
// present, when anything changed or is wanted.
bool cursor_phase_on(Clock::time_point now);
void present();

// Full screen (sdl_window_full_screen.cpp): into it and back.
void toggle_full_screen();

// The bell (sdl_window_bell.cpp).
void beep();

// Screenshots (sdl_window_screenshots.cpp): the shot asked for, from the picture just drawn.
void save_shot(Shot shot);

// A lost connection to the X server (sdl_window_x11.cpp): ends the program at once with one line
// and exit code 1, never touching the connection again. Set (with Xlib loaded) before SDL starts,
// for every connection, and again once the window is open, for the window's own.
void end_when_the_display_is_lost();

} // namespace pc::window_parts
