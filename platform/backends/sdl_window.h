// The window backend: one resizable window that shows the text console and every graphics mode
// the way a PC monitor does (4:3, the mode's pixel aspect, crisp scaling), with keys from the
// window's key and text input.
#pragma once
#include <cstdint>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace pc {

// Opens the window and installs the backend; false when no display can be opened.
bool window_backend_install();
// Closes the window.
void window_backend_shutdown();

// The modifier state of a key event.
constexpr unsigned WINDOW_SHIFT = 1;
constexpr unsigned WINDOW_CTRL = 2;
constexpr unsigned WINDOW_ALT = 4;
constexpr unsigned WINDOW_NUM_LOCK = 8;

// What a key event does. Keys that produce a character come from text input instead, so the
// events of those keys do nothing here.
enum class WindowKeyAction { None, Deliver, ToggleFullScreen, SaveScreen };
struct WindowKeyResult {
  WindowKeyAction action;
  Key key; // for Deliver
};
// keycode is the window system's key code of the event (an SDL key code).
WindowKeyResult window_translate_key(std::int32_t keycode, unsigned modifiers);

// Where the picture of a mode (width x height pixels) stands in a drawable area of the given
// size: 4:3 and centred; as tall as the largest whole multiple of the mode's rows that fits, as
// long as the picture stays at least as wide as the mode; otherwise the largest 4:3 area.
struct WindowRect {
  int x, y, w, h;
};
WindowRect window_picture_rect(int drawable_width, int drawable_height, int width, int height);

// Palette indices (only the low four bits count) to 0xAARRGGBB pixels, row by row; out_pitch
// counts pixels.
void window_convert_page(const std::uint8_t* indices, int width, int height, const RGB63* palette,
                         std::uint32_t* out, int out_pitch);

// The text console as the window shows it: 640 x 400 0xAARRGGBB pixels, the pixels of
// render_text_screen, with the cursor's underline when cursor_on.
void window_convert_text(const ConsoleView& view, bool cursor_on, std::uint32_t* out, int out_pitch);

} // namespace pc
