// What the user sees as RGB pixels: the visual page through the palette, the text screen in
// 8 x 16 cells, and the font sheet.
#include "platform/render.h"

#include <algorithm>
#include <cstring>

#include "platform/console.h"
#include "platform/graphics.h"

namespace pc {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

Rgb to_rgb(const RGB63& c) { return {level_63_to_255(c.r), level_63_to_255(c.g), level_63_to_255(c.b)}; }

} // namespace

// 255 v / 63 never ends in a half, so adding 31 before the division rounds it.
std::uint8_t level_63_to_255(int v) {
  v = std::clamp(v, 0, 63);
  return static_cast<std::uint8_t>((255 * v + 31) / 63);
}

const RGB63* text_colours() { return STANDARD_COLOURS; }

RgbImage render_visual_page() {
  const GraphicsView v = graphics_view();
  RgbImage image;
  if (!v.visual || v.width <= 0 || v.height <= 0) return image;
  image.width = v.width;
  image.height = v.height;
  const std::size_t n = static_cast<std::size_t>(v.width) * v.height;
  image.rgb.resize(n * 3);
  // Every byte value gets a colour, so a stray byte can never read past the palette.
  Rgb lut[256];
  for (int i = 0; i < 256; ++i) lut[i] = to_rgb(v.palette[i & 15]);
  std::uint8_t* out = image.rgb.data();
  const std::uint8_t* in = v.visual;
  for (std::size_t i = 0; i < n; ++i, out += 3) {
    const Rgb c = lut[in[i]];
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
  }
  return image;
}

void text_screen_line(const ConsoleView& view, bool show_cursor, int y, std::uint8_t* colours) {
  const int row = y / TEXT_CELL_HEIGHT, line = y % TEXT_CELL_HEIGHT;
  const bool cursor_line = show_cursor && row + 1 == view.cursor_row && line >= CURSOR_FIRST_LINE &&
                           line <= CURSOR_LAST_LINE;
  for (int column = 0; column < TEXT_COLUMNS; ++column, colours += TEXT_CELL_WIDTH) {
    const TextCell cell = view.cells[row * TEXT_COLUMNS + column];
    const std::uint8_t fg = cell.attr & 15, bg = (cell.attr >> 4) & 15;
    const std::uint8_t bits =
        cursor_line && column + 1 == view.cursor_column ? 0xFF : font_rows(cell.ch)[line / 2];
    for (int b = 0; b < TEXT_CELL_WIDTH; ++b) colours[b] = (bits & (0x80 >> b)) ? fg : bg;
  }
}

RgbImage render_text_screen(bool show_cursor) {
  const ConsoleView v = console_view();
  RgbImage image;
  image.width = TEXT_SCREEN_WIDTH;
  image.height = TEXT_SCREEN_HEIGHT;
  image.rgb.resize(static_cast<std::size_t>(TEXT_SCREEN_WIDTH) * TEXT_SCREEN_HEIGHT * 3);
  Rgb colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = to_rgb(STANDARD_COLOURS[i]);
  std::uint8_t line[TEXT_SCREEN_WIDTH];
  std::uint8_t* out = image.rgb.data();
  for (int y = 0; y < TEXT_SCREEN_HEIGHT; ++y) {
    text_screen_line(v, show_cursor, y, line);
    for (int x = 0; x < TEXT_SCREEN_WIDTH; ++x, out += 3) {
      const Rgb c = colours[line[x]];
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
    }
  }
  return image;
}

RgbImage render_screen() { return graphics_view().graphics_mode ? render_visual_page() : render_text_screen(); }

RgbImage render_font_sheet() {
  RgbImage image;
  image.width = 128;
  image.height = 128;
  image.rgb.assign(128 * 128 * 3, 0);
  for (int c = 0; c < 256; ++c) {
    const std::uint8_t* glyph = font_rows(static_cast<std::uint8_t>(c));
    const int x0 = 8 * (c % 16), y0 = 8 * (c / 16);
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b)
        if (glyph[r] & (0x80 >> b))
          std::memset(image.rgb.data() + ((static_cast<std::size_t>(y0 + r) * 128) + x0 + b) * 3, 255, 3);
  }
  return image;
}

bool pixel_display_detect(int& driver, int& mode) {
  driver = VGA;
  mode = VGAHI;
  return true;
}

bool pixel_display_can_show(int driver, int mode) { return find_display_mode(driver, mode) != nullptr; }

} // namespace pc
