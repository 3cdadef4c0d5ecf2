// The mouse's walk of the cursor, one arrow key at each read of the keyboard.
#include "main/mouse_walk.h"

#include <cstdlib>

#include "main/loop.h"
#include "platform/pointer.h"
#include "sky/cursor.h"

namespace {

// No walk across any screen takes more steps than this; it is a guard, not a limit ever met.
constexpr int MOST_STEPS = 4000;

struct MouseWalk {
  bool active = false;
  int target_x = 0, target_y = 0; // the clicked pixel
  bool light_up = false;          // a double click: F2 at the end
  int steps = 0;                  // arrows given
  std::int16_t last_arrow = 0;
  CursorBox before{};             // the box when the last arrow was given
  bool across_done = false, down_done = false;
};

MouseWalk walk;

bool same_place(const CursorBox& a, const CursorBox& b) { return a.x == b.x && a.y == b.y; }

// The walk's end: F2 after a double click.
bool finish(std::int16_t& code) {
  const bool light_up = walk.light_up;
  walk = MouseWalk{};
  if (!light_up) return false;
  code = pc::key::F2;
  return true;
}

bool walking() { return walk.active; }

// The cursor stands at its limit toward the arrow: that axis is as near the click as it goes.
bool at_limit(std::int16_t arrow) { return same_place(cursor_box_after(cursor, arrow), cursor); }

// Input: whether a typed key waits; the cursor box of the main loop; a waiting click.
// Result: true with the next key of the walk in code, or false when the walk has none.
// The cross centre is (x + 3, y + height / 2); a sideways step of 7 pixels brings it nearer to
// the clicked column while it is more than 3 pixels away, a step of the box height while the row
// is more than half the height away. An axis is done when it is that near, or when the box
// stands at its limit toward the click on it; the other axis still goes on.
bool next_walk_key(bool key_typed, std::int16_t& code) {
  if (key_typed) {
    walk = MouseWalk{};
    return false;
  }
  pc::Click click{};
  if (pc::take_click(click)) {
    walk = MouseWalk{};
    walk.active = true;
    walk.target_x = click.x;
    walk.target_y = click.y;
    walk.light_up = click.clicks >= 2;
  }
  if (!walk.active) return false;
  if (walk.steps > 0 && same_place(cursor, walk.before)) {
    // The first arrow did not reach the cursor (it would have moved it): the walk cannot go on
    // here.
    if (walk.steps == 1) {
      walk = MouseWalk{};
      return false;
    }
    if (walk.last_arrow == pc::key::Left || walk.last_arrow == pc::key::Right)
      walk.across_done = true;
    else
      walk.down_done = true;
  }
  if (walk.steps >= MOST_STEPS) return finish(code);
  const int dx = walk.target_x - (cursor.x + CURSOR_BOX_WIDTH / 2);
  const int dy = walk.target_y - (cursor.y + cursor.height / 2);
  const std::int16_t across = dx > 0 ? pc::key::Right : pc::key::Left;
  const std::int16_t down = dy > 0 ? pc::key::Down : pc::key::Up;
  if (!walk.across_done && (std::abs(dx) <= CURSOR_BOX_WIDTH / 2 || at_limit(across)))
    walk.across_done = true;
  if (!walk.down_done && (cursor.height <= 0 || 2 * std::abs(dy) <= cursor.height || at_limit(down)))
    walk.down_done = true;
  std::int16_t arrow = 0;
  if (!walk.across_done)
    arrow = across;
  else if (!walk.down_done)
    arrow = down;
  else
    return finish(code);
  walk.before = cursor;
  walk.last_arrow = arrow;
  ++walk.steps;
  code = arrow;
  return true;
}

} // namespace

const pc::KeySource MOUSE_WALK = {walking, next_walk_key};

void reset_mouse_walk() { walk = MouseWalk{}; }
