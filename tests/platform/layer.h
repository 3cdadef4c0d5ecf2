// A fresh layer on the headless backend for each test, and pictures of small screen areas as
// text grids: "." for colour 0, otherwise the colour as a hex digit.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/headless.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "script/key_script.h"
#include "tools/replay/session.h"

inline void fresh_layer(pc::Adapter adapter = pc::Adapter::Vga, const std::string& keys = "") {
  pc::reset_layer();
  replay::Setup config;
  config.adapter = adapter;
  std::string error;
  EXPECT_TRUE(replay::parse_key_script(keys, config.script, error)) << error;
  replay::install_session(config, nullptr);
}

// Graphics started in the given mode on a VGA adapter.
inline void start_graphics(int driver, int mode) {
  fresh_layer();
  pc::initgraph(driver, mode, "");
  ASSERT_EQ(pc::graphresult(), pc::grOk);
}

// The area left..right x top..bottom (screen coordinates) of a page, one text line per row.
inline std::string picture(int left, int top, int right, int bottom, int page = -1) {
  const pc::GraphicsView v = pc::graphics_view();
  const std::uint8_t* pixels = page < 0 ? v.visual : v.page[page];
  std::string out;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const int p = pixels[static_cast<std::size_t>(y) * v.width + x];
      out += p == 0 ? '.' : "0123456789abcdef"[p & 15];
    }
    out += '\n';
  }
  return out;
}

// A text grid written as one string per row.
inline std::string grid(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& r : rows) out += r + '\n';
  return out;
}

inline int count_lit(int page = -1) {
  const pc::GraphicsView v = pc::graphics_view();
  const std::uint8_t* pixels = page < 0 ? v.visual : v.page[page];
  int n = 0;
  for (int i = 0; i < v.width * v.height; ++i) n += pixels[i] != 0;
  return n;
}
