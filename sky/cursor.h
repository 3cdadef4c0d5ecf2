// The "+" cursor over the picture: its box, its cross and its steps, and what the main loop, which
// owns it, hands to the constellation lookup.
#pragma once
#include <cstdint>
#include <functional>

// The cursor box is 7 pixels wide and steps 7 pixels sideways; its height is 7 x screen_height / 480.
constexpr int CURSOR_BOX_WIDTH = 7;
// The cross is cyan.
constexpr int CURSOR_COLOUR = 3;

// The cursor box: its top-left pixel and its height in pixels; it is CURSOR_BOX_WIDTH wide.
struct CursorBox {
  std::int16_t x, y;
  std::int16_t height;
};

// What the lookup gets from the main loop, which owns the cursor: where the box stands, how the
// cross leaves the picture (its background put back), and the row-hiding pause that Del starts.
struct CursorHandover {
  CursorBox box;
  std::function<void()> remove_cross;
  std::function<void()> pause;
};

// The "+" in colour 3 over the box: the middle column and the middle row (height / 2) of its
// pixels.
void draw_cursor_cross(const CursorBox& box);
// The box after one arrow key: up and down by its height, sideways by its width, staying on the
// screen sideways and above the status rows; a refused step and any other key leave it where it is.
CursorBox cursor_box_after(const CursorBox& box, std::int16_t key_code);
