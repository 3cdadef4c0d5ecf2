// The window backend: one resizable window that shows the text console and every graphics mode
// the way a PC monitor does (4:3, the mode's pixel aspect, every pixel the same size), with keys
// from the window's key and text input and clicks on the picture.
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
// Draws the screen into the window now, whether or not it changed (for measurements).
void window_present_now();

// The modifier state of a key event.
constexpr unsigned WINDOW_SHIFT = 1;
constexpr unsigned WINDOW_CTRL = 2;
constexpr unsigned WINDOW_ALT = 4;
constexpr unsigned WINDOW_NUM_LOCK = 8;

// What a key event does. Keys that produce a character come from text input instead, so the
// events of those keys do nothing here.
// SaveScreen: the picture as the window shows it; SaveModePixels: the mode's own pixels.
enum class WindowKeyAction { None, Deliver, ToggleFullScreen, SaveScreen, SaveModePixels };
struct WindowKeyResult {
  WindowKeyAction action;
  Key key; // for Deliver
};
// keycode is the window system's key code of the event (an SDL key code).
WindowKeyResult window_translate_key(std::int32_t keycode, unsigned modifiers);

// The text console as the window shows it: 640 x 400 0xAARRGGBB pixels, the pixels of
// render_text_screen, with the cursor's underline when cursor_on.
void window_convert_text(const ConsoleView& view, bool cursor_on, std::uint32_t* out, int out_pitch);

} // namespace pc
