// The cursor and the lookup under test: a session after one drawing, keys typed ahead for direct
// calls, the cursor put on a star, both video pages copied and compared, and panel text read back
// from the pixels of its colour.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "main/loop.h"
#include "platform/backends/headless.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shared/records.h"
#include "sky/catalogue.h"
#include "sky/constellation_lookup.h"
#include "sky/draw.h"
#include "support/displays.h"
#include "support/screen.h"

inline ReplayOutcome run_on(const Display& display, const std::string& keys) {
  return run_main(std::string(display.driver_key) + "x" + keys, display.adapter);
}

// hemelkam-main after one drawing at the defaults (1 January 2000, 0:00, looking south at 45
// degrees), its keys used up in the latitude field: the globals are ready for direct calls.
inline void start_after_drawing(const Display& display = VGA480) {
  ASSERT_EQ(run_on(display, "{F1}").exit_code, KEYS_RAN_OUT);
}

// Keys typed ahead for a direct call, by their read_key codes (at most 15 wait at a time).
inline void type_ahead(std::initializer_list<int> codes) {
  for (const int code : codes) {
    const pc::Key k = code >= 128 ? pc::Key{0, static_cast<std::uint8_t>(code - 128)}
                                  : pc::Key{static_cast<std::uint8_t>(code), 0};
    ASSERT_TRUE(pc::push_key(k)) << "type-ahead buffer full";
  }
}

// The cursor box at (x, y) with its cross shown, as move_cursor leaves it.
inline void show_cursor_at(int x, int y) {
  restore_cursor_background();
  cursor.x = static_cast<std::int16_t>(x);
  cursor.y = static_cast<std::int16_t>(y);
  save_cursor_background();
  draw_cursor_cross(cursor);
}

// The box whose cross centre, as the nearest-star search sees it, lies on the star's pixel.
inline void show_cursor_on_star(int index) {
  const double sx = geometry.screen_width / 640.0;
  const double sy = geometry.screen_height / 480.0;
  show_cursor_at(static_cast<int>(ScreenStarTable[index].x - std::round(3 * sx)),
                 static_cast<int>(ScreenStarTable[index].y - std::round(3 * sy)));
}

inline int first_star_of_constellation(int number) {
  for (int i = 1; i <= STAR_COUNT; ++i)
    if (StarCatalogue[i].constellation == number) return i;
  return 0;
}

// The first star of the constellation on the picture of the last drawing, 0 when none is.
inline int visible_star_of_constellation(int number) {
  for (int i = 1; i <= STAR_COUNT; ++i)
    if (StarCatalogue[i].constellation == number && ScreenStarTable[i].x != OFF_PICTURE) return i;
  return 0;
}

// Both video pages (one on one-page displays) as palette indices.
struct Pages {
  int width = 0, height = 0, count = 0;
  std::vector<std::uint8_t> page[2];
};

inline Pages take_pages() {
  const pc::GraphicsView v = pc::graphics_view();
  Pages p;
  p.width = v.width;
  p.height = v.height;
  p.count = v.pages;
  for (int i = 0; i < v.pages; ++i)
    p.page[i].assign(v.page[i], v.page[i] + static_cast<std::size_t>(v.width) * v.height);
  return p;
}

// Equal pages, or the first differing pixel and the number of differing pixels.
inline ::testing::AssertionResult same_pages(const Pages& expected, const Pages& actual) {
  if (expected.width != actual.width || expected.height != actual.height ||
      expected.count != actual.count)
    return ::testing::AssertionFailure() << "the screens differ in size or page count";
  for (int i = 0; i < expected.count; ++i) {
    long differing = 0;
    std::size_t first = 0;
    for (std::size_t k = 0; k < expected.page[i].size(); ++k)
      if (expected.page[i][k] != actual.page[i][k] && differing++ == 0) first = k;
    if (differing)
      return ::testing::AssertionFailure()
             << "page " << i << ": first difference at pixel (" << first % expected.width << ", "
             << first / expected.width << "), expected colour " << int(expected.page[i][first])
             << ", got " << int(actual.page[i][first]) << "; " << differing << " pixels differ";
  }
  return ::testing::AssertionSuccess();
}

inline std::string padded(const std::string& text, std::size_t width = 40) {
  return text + std::string(width - text.size(), ' ');
}
