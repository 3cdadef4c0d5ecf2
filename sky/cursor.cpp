// The "+" cursor: its cross and the steps of its box.
#include "sky/cursor.h"

#include "shared/drawing.h"
#include "shared/records.h"

// A pixel on both the middle column and the middle row is plotted once; in a box 7 high the arms
// meet at column 3, row 3.
void draw_cursor_cross(const CursorBox& box) {
  const int middle_row = box.height / 2;
  for (int c = 0; c < CURSOR_BOX_WIDTH; ++c)
    for (int r = 0; r < box.height; ++r)
      if (c == CURSOR_BOX_WIDTH / 2 || r == middle_row)
        put_pixel_clamped(box.x + c, box.y + r, CURSOR_COLOUR);
}

CursorBox cursor_box_after(const CursorBox& box, std::int16_t key_code) {
  CursorBox next = box;
  const int x = box.x;
  const int y = box.y;
  switch (key_code) {
  case key::Up:
    if (y >= box.height) next.y = static_cast<std::int16_t>(y - box.height);
    break;
  case key::Down:
    // The stepped box spans rows up to y + 2 * height - 1, so the strict test leaves at least one
    // row free above frame_height.
    if (y < geometry.frame_height - 2 * box.height) next.y = static_cast<std::int16_t>(y + box.height);
    break;
  case key::Right:
    // On a 640-pixel screen 626 is the last x that may step: it moves to 633, and the box then
    // covers columns 633 to 639.
    if (x < geometry.screen_width - 13) next.x = static_cast<std::int16_t>(x + CURSOR_BOX_WIDTH);
    break;
  case key::Left:
    if (x > 6) next.x = static_cast<std::int16_t>(x - CURSOR_BOX_WIDTH);
    break;
  default: break;
  }
  return next;
}
