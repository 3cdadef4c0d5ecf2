// A display on the headless backend with the status rows drawn, a key script, and readers for
// what the cells of the text grid show.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "astro/astro.h"
#include "fields/field_editor.h"
#include "fields/status_rows.h"
#include "platform/backend.h"
#include "platform/backends/headless.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "script/key_script.h"
#include "shared/drawing.h"
#include "shared/records.h"
#include "support/displays.h"
#include "tools/replay/session.h"

namespace fields_test {

// Keys in the replay key language: plain characters, and names in braces such as {Tab},
// {S-Tab}, {Enter}, {Esc}, {BS}, {F1}, {Up}, {End}, {Del}.
inline std::vector<pc::ScriptItem> key_script(const std::string& keys) {
  std::vector<pc::ScriptItem> items;
  std::string error;
  EXPECT_TRUE(replay::parse_key_script(keys, items, error)) << error;
  return items;
}

inline void rows_for_snapshots(std::string rows[3]) {
  rows[0] = status_rows.row23;
  rows[1] = status_rows.row24;
  rows[2] = status_rows.row25;
}

// Settings of 15 March 2024, 10:30, otherwise the start values.
inline void fill_settings() {
  settings = {};
  settings.latitude = 52;
  settings.latitude_rad = deg_to_rad(52);
  settings.year = 2024;
  settings.month = 3;
  settings.day = 15;
  settings.hour = 10;
  settings.minute = 30;
  settings.focal_length = 12.0;
  settings.view_direction = 180.0;
  settings.view_height = 45.0;
  settings.view_height_rad = deg_to_rad(45);
  settings.linear_projection = true;
  settings.show_sun = true;
  settings.show_planets = true;
}

// Starts the display in graphics mode with the geometry filled by hand and the keys waiting.
// The display is VGA480 or EGA350: the mode its driver-choice key gives.
inline void start_display(const Display& display, const std::string& keys) {
  pc::reset_layer();
  replay::Setup config;
  ASSERT_TRUE(pc::adapter_named(display.adapter, config.adapter));
  config.script = key_script(keys);
  replay::install_session(config, rows_for_snapshots);

  geometry = {};
  int driver = display.two_pages ? pc::EGA : pc::VGA;
  int mode = display.two_pages ? pc::EGAHI : pc::VGAHI;
  pc::initgraph(driver, mode, "");
  ASSERT_EQ(pc::graphresult(), pc::grOk);
  geometry.driver = static_cast<std::int16_t>(driver);
  geometry.mode = static_cast<std::int16_t>(mode);
  geometry.screen_width = static_cast<std::int16_t>(pc::getmaxx() + 1);
  geometry.screen_height = static_cast<std::int16_t>(pc::getmaxy() + 1);
  geometry.column_width = static_cast<std::int16_t>(geometry.screen_width / 80);
  geometry.row_height = static_cast<std::int16_t>(geometry.screen_height / 25);
  geometry.colour_display = true;
  geometry.page_flipping = display.two_pages;

  fill_settings();
  status_rows = {};
  last_key = 0;
  current_field = 0;
}

// Starts the display with the status rows drawn in light grey and runs the keys through the
// editor of one field. Returns false when the keys ran out with the field still open.
inline bool edit_with_keys(const Display& display, FieldId field, const std::string& keys,
                           int restore_colour = 7) {
  start_display(display, keys);
  draw_status_rows();
  set_draw_colour(7);
  try {
    edit_field(field, restore_colour);
  } catch (const pc::KeysExhausted&) {
    return false;
  }
  return true;
}

// Top-left pixel of a cell of the grid, which ends on the bottom line of the screen.
inline int cell_x(int column) { return (column - 1) * geometry.column_width; }
inline int cell_y(int row) { return geometry.screen_height - (26 - row) * geometry.row_height; }

inline int pixel(int x, int y) {
  const pc::GraphicsView v = pc::graphics_view();
  return v.visual[static_cast<std::size_t>(y) * v.width + x];
}

// Whether the 8 x 8 block at (x, y) shows exactly the glyph of c, in any colour.
inline bool shows_glyph(int x, int y, std::uint8_t c) {
  const std::uint8_t* glyph = pc::font_rows(c);
  for (int r = 0; r < 8; ++r)
    for (int b = 0; b < 8; ++b) {
      const bool lit = pixel(x + b, y + r) != 0;
      if (lit != ((glyph[r] & (0x80 >> b)) != 0)) return false;
    }
  return true;
}

// The character a cell shows: the first code whose glyph matches (printable ASCII first).
inline char cell_char(int column, int row) {
  for (int c = 32; c < 127; ++c)
    if (shows_glyph(cell_x(column), cell_y(row), static_cast<std::uint8_t>(c)))
      return static_cast<char>(c);
  for (int c = 0; c < 256; ++c)
    if (shows_glyph(cell_x(column), cell_y(row), static_cast<std::uint8_t>(c)))
      return static_cast<char>(c);
  return '?';
}

inline std::string row_on_screen(int row, int first = 1, int last = 80) {
  std::string text;
  for (int c = first; c <= last; ++c) text += cell_char(c, row);
  return text;
}

// The colour of the lit pixels of the cells first..last of a row: 0 when none is lit, -1 when
// they differ.
inline int cells_colour(int row, int first, int last) {
  int colour = 0;
  for (int c = first; c <= last; ++c)
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b) {
        const int p = pixel(cell_x(c) + b, cell_y(row) + r);
        if (p == 0) continue;
        if (colour == 0) colour = p;
        else if (p != colour) return -1;
      }
  return colour;
}

inline bool rectangle_black(int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (pixel(x, y) != 0) return false;
  return true;
}

inline int bells() { return pc::headless_result().bells; }

} // namespace fields_test
