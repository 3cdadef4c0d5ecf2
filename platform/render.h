// What the user sees, as RGB pixels: shared by the window, the snapshots and the tests.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/console.h"

namespace pc {

struct RGB63;

// A palette value on the 0..63 scale as 0..255: round(255 v / 63).
std::uint8_t level_63_to_255(int v);
// The 16 text colours as RGB on the 0..63 scale.
const RGB63* text_colours();

// The text screen: 80 x 25 cells of 8 x 16 pixels; the cursor is the underline of its cell.
constexpr int TEXT_CELL_WIDTH = 8, TEXT_CELL_HEIGHT = 16;
constexpr int TEXT_SCREEN_WIDTH = TEXT_COLUMNS * TEXT_CELL_WIDTH;
constexpr int TEXT_SCREEN_HEIGHT = TEXT_ROWS * TEXT_CELL_HEIGHT;
constexpr int CURSOR_FIRST_LINE = 13, CURSOR_LAST_LINE = 14;
// The text cursor blinks like the PC's: about 16 frames on and 16 off.
constexpr int TEXT_CURSOR_BLINK_MS = 267;

// The bell of a backend that shows the screen as pixels: a square tone of about the PC speaker's
// beep, or where none can sound, the picture flashed for as long as the tone would last.
constexpr int BELL_TONE_HZ = 880;
constexpr int BELL_TONE_MS = 100;
constexpr int VISIBLE_BELL_MS = BELL_TONE_MS;

// The display such a backend reports (VGA, 640 x 480) and the modes it shows: every mode of the
// display-mode table, at its own size.
bool pixel_display_detect(int& driver, int& mode);
bool pixel_display_can_show(int driver, int mode);

// Pixel line y (0..399) of the text screen as text colour indices, TEXT_SCREEN_WIDTH of them.
// Pixel rule: pixel (x, y) of the cell at column c = x / 8, row r = y / 16 is the cell's foreground
// (attribute bits 0-3) where bit 7 - x % 8 of glyph row (y % 16) / 2 is set, and on lines 13
// and 14 of the cursor's cell when show_cursor; else the cell's background (bits 4-7).
void text_screen_line(const ConsoleView& view, bool show_cursor, int y, std::uint8_t* colours);

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb; // width * height * 3
};
// The visual page through the palette, unscaled.
RgbImage render_visual_page();
// The text screen at 640 x 400 as the window draws it (text_screen_line); the cursor only when
// asked for.
RgbImage render_text_screen(bool show_cursor = false);
// Whatever is on view: the visual page in graphics mode, else the text screen.
RgbImage render_screen();
// The font as a 128 x 128 sheet, glyph c at (8 (c mod 16), 8 (c div 16)), white on black.
RgbImage render_font_sheet();

} // namespace pc
