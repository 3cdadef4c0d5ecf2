// Reading what the user sees after a scripted run: pixels of either page, text drawn on the
// 80 x 25 grid of the graphics screen, and cells of the text console.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "shared/records.h"
#include "support/console_cells.h"
#include "tools/replay/replay.h"

// hemelkam-main on the headless backend with a fixed clock and more of the replay tool's options
// (the real sky's, say: {"--precise", "--limit", "8"}); the keys come last.
inline ReplayOutcome run_main_with(const std::vector<std::string>& options, const std::string& keys,
                                   const std::string& display = "vga",
                                   const std::string& clock = "2000-01-01T00:00") {
  std::vector<std::string> args = {"--program", "main", "--display", display, "--clock", clock};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(keys);
  return replay_run(args);
}

// hemelkam-main on the headless backend with a fixed clock; the keys come last.
inline ReplayOutcome run_main(const std::string& keys, const std::string& display = "vga",
                              const std::string& clock = "2000-01-01T00:00") {
  return run_main_with({}, keys, display, clock);
}

// The palette index of a pixel of a page (-1 for the visual page).
inline int pixel_at(int x, int y, int page = -1) {
  const pc::GraphicsView v = pc::graphics_view();
  if (x < 0 || y < 0 || x >= v.width || y >= v.height) return -1;
  const std::uint8_t* pixels = page < 0 ? v.visual : v.page[page];
  if (!pixels) return -1;
  return pixels[static_cast<std::size_t>(y) * v.width + x];
}

// The visual page's pixels, row by row (palette indices).
inline std::vector<std::uint8_t> visual_pixels() {
  const pc::GraphicsView v = pc::graphics_view();
  return std::vector<std::uint8_t>(v.visual, v.visual + static_cast<std::size_t>(v.width) * v.height);
}

// Top-left pixel of a cell of the text grid over the graphics screen (anchored to the bottom).
inline int cell_left(int column) { return (column - 1) * geometry.column_width; }
inline int cell_top(int row) { return geometry.screen_height - (26 - row) * geometry.row_height; }

// The character whose 8 x 8 glyph has exactly these rows (bit 7 the leftmost pixel): the first
// code, printable ASCII first; '?' when none has.
inline char glyph_with_rows(const std::uint8_t bits[8]) {
  auto matches = [&](int code) {
    const std::uint8_t* glyph = pc::font_rows(static_cast<std::uint8_t>(code));
    for (int r = 0; r < 8; ++r)
      if (glyph[r] != bits[r]) return false;
    return true;
  };
  for (int code = 32; code < 127; ++code)
    if (matches(code)) return static_cast<char>(code);
  for (int code = 0; code < 256; ++code)
    if (matches(code)) return static_cast<char>(code);
  return '?';
}

// The text drawn in one colour from (x, y), 8 pixels a character: the character whose glyph has
// exactly the pixels of that colour in the cell.
inline std::string text_in_colour(int x, int y, int length, int colour) {
  std::string text;
  for (int k = 0; k < length; ++k) {
    std::uint8_t bits[8];
    for (int r = 0; r < 8; ++r) {
      bits[r] = 0;
      for (int c = 0; c < 8; ++c)
        if (pixel_at(x + 8 * k + c, y + r) == colour)
          bits[r] = static_cast<std::uint8_t>(bits[r] | (0x80 >> c));
    }
    text += glyph_with_rows(bits);
  }
  return text;
}

// The glyph shown in one cell: the character whose bitmap matches the cell's lit pixels.
inline char glyph_at(int column, int row, int page = -1) {
  std::uint8_t bits[8];
  for (int r = 0; r < 8; ++r) {
    bits[r] = 0;
    for (int c = 0; c < 8; ++c)
      if (pixel_at(cell_left(column) + c, cell_top(row) + r, page) > 0)
        bits[r] = static_cast<std::uint8_t>(bits[r] | (0x80 >> c));
  }
  return glyph_with_rows(bits);
}

inline std::string screen_text(int row, int first_column = 1, int last_column = 80, int page = -1) {
  std::string text;
  for (int c = first_column; c <= last_column; ++c) text += glyph_at(c, row, page);
  return text;
}

// The colour of the lit pixels of a cell; 0 for a blank cell, -1 when they differ.
inline int cell_colour(int column, int row, int page = -1) {
  int colour = 0;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      const int p = pixel_at(cell_left(column) + c, cell_top(row) + r, page);
      if (p <= 0) continue;
      if (colour == 0) colour = p;
      else if (colour != p) return -1;
    }
  return colour;
}

// True when no pixel of the rectangle is lit.
inline bool area_black(int left, int top, int right, int bottom, int page = -1) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (pixel_at(x, y, page) != 0) return false;
  return true;
}

// Pixels of a colour on the visual page inside the rectangle.
inline int count_colour(int colour, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (pixel_at(x, y) == colour) ++n;
  return n;
}

// Pixels of a colour inside the photo frame, its border left out.
inline int count_colour(int colour) {
  return count_colour(colour, geometry.frame_left + 1, geometry.frame_top + 1, geometry.frame_right - 1,
                      geometry.frame_bottom - 1);
}

// Text of a row of the text console, columns from 1.
inline std::string console_text(int row, int first_column = 1, int last_column = 80) {
  return row_text(row, first_column, last_column);
}

inline int console_attr(int column, int row) { return cell_at(column, row).attr; }

inline std::string repeat(const std::string& keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}
