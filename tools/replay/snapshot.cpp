// The replay tool's snapshots.
#include "tools/replay/snapshot.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string_view>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/png_io.h"
#include "platform/render.h"
#include "tools/replay/output_file.h"

namespace replay {

namespace {

void json_string(std::string& out, std::string_view utf8) {
  out += '"';
  for (const char ch : utf8) {
    if (ch == '"' || ch == '\\') out += '\\';
    if (static_cast<unsigned char>(ch) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(ch));
      out += escaped;
    } else {
      out += ch;
    }
  }
  out += '"';
}

} // namespace

std::string snapshot_json(StatusRowsSource status_rows) {
  std::string out;
  const pc::GraphicsView v = pc::graphics_view();
  // Text mode returns from inside this branch; what follows is graphics only.
  if (!v.graphics_mode) {
    const pc::ConsoleView c = pc::console_view();
    out += "{\"mode\":\"text\",\"cursor\":[" + std::to_string(c.cursor_column) + "," +
           std::to_string(c.cursor_row) + "],\"rows\":[";
    for (int row = 0; row < pc::TEXT_ROWS; ++row) {
      std::string text;
      // The cells lie row by row, so row 2, column 5 is at 2 * TEXT_COLUMNS + 5. Trailing blanks
      // are not trimmed, so a position in the text matches the column.
      for (int column = 0; column < pc::TEXT_COLUMNS; ++column)
        pc::append_utf8(text, pc::cp437_to_unicode(c.cells[row * pc::TEXT_COLUMNS + column].ch));
      if (row) out += ',';
      json_string(out, text);
    }
    out += "],\"attrs\":[";
    static const char HEX[] = "0123456789abcdef";
    for (int row = 0; row < pc::TEXT_ROWS; ++row) {
      if (row) out += ',';
      out += '"';
      for (int column = 0; column < pc::TEXT_COLUMNS; ++column) {
        const std::uint8_t a = c.cells[row * pc::TEXT_COLUMNS + column].attr;
        // High half first: an attribute of 31 is 0x1f, written as "1f".
        out += HEX[a >> 4];
        out += HEX[a & 15];
      }
      out += '"';
    }
    out += "]}\n";
    return out;
  }
  out += "{\"mode\":\"graphics\",\"driver\":" + std::to_string(v.driver) +
         ",\"gmode\":" + std::to_string(v.mode) + ",\"width\":" + std::to_string(v.width) +
         ",\"height\":" + std::to_string(v.height) + ",\"visual_page\":" + std::to_string(v.visual_page) +
         ",\"active_page\":" + std::to_string(v.active_page) + ",\"palette\":[";
  for (int i = 0; i < 16; ++i) {
    if (i) out += ',';
    out += "[" + std::to_string(v.palette[i].r) + "," + std::to_string(v.palette[i].g) + "," +
           std::to_string(v.palette[i].b) + "]";
  }
  out += "],\"status_rows\":[";
  // Without a source the three stay empty and the JSON still has three strings, so a reader finds
  // the same shape.
  std::string rows[3];
  if (status_rows) status_rows(rows);
  for (int i = 0; i < 3; ++i) {
    if (i) out += ',';
    json_string(out, pc::cp437_to_utf8(rows[i]));
  }
  out += "]}\n";
  return out;
}

bool write_snapshot(const std::string& dir, const std::string& name, StatusRowsSource status_rows) {
  const std::string base = dir + "/" + name;
  const pc::RgbImage image = pc::render_screen();
  const std::vector<std::uint8_t> png = pc::encode_png_rgb(image.width, image.height, image.rgb);
  bool written = true;
  // A failed PNG does not keep the JSON from being tried, and both failures together still make
  // one false, which the session counts as one failed snapshot. An empty PNG is treated like a
  // failed write, so no empty file replaces an older one.
  if (png.empty() || !write_output(base + ".png", bytes_of(png))) {
    std::cerr << "hemelkam-replay: cannot write " << pc::shown_input(base + ".png") << "\n";
    written = false;
  }
  if (!write_output(base + ".json", snapshot_json(status_rows))) {
    std::cerr << "hemelkam-replay: cannot write " << pc::shown_input(base + ".json") << "\n";
    written = false;
  }
  return written;
}

} // namespace replay
