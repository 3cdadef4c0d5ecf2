// The newest click, the drag in progress and the wheel's notches, until the program takes them.
#include "platform/pointer.h"

#include <algorithm>
#include <cstdlib>

namespace pc {

namespace {

// One click, one drag and one sum of notches, with no queue. drag_active follows the button or
// finger and drag_changed follows what the program has yet to take, so a release can still wait
// after drag_active is false.
struct PointerState {
  bool waiting = false;
  Click click{};
  Drag drag{};
  bool drag_active = false;  // between a press that became a drag and its release
  bool drag_changed = false; // since the program last took it
  bool drag_dropped = false; // reports up to the release are ignored
  Wheel wheel{};
};

PointerState pointer;

} // namespace

// Each axis is tested by itself and the limit still counts as a click: from (10, 10), (14, 14) is
// a click and (15, 10) is not.
bool beyond_click(int press_x, int press_y, int x, int y) {
  return std::abs(x - press_x) > DRAG_START_DISTANCE || std::abs(y - press_y) > DRAG_START_DISTANCE;
}

void report_click(int x, int y, int clicks) {
  pointer.waiting = true;
  pointer.click = {x, y, clicks >= 2 ? 2 : 1};
}

void begin_drag(int press_x, int press_y) {
  // The old serial is read before the assignment replaces the drag, so successive presses get
  // different numbers.
  pointer.drag = {press_x, press_y, press_x, press_y, false, pointer.drag.serial + 1};
  pointer.drag_active = true;
  pointer.drag_changed = true;
  pointer.drag_dropped = false;
}

void report_drag(int x, int y, bool released) {
  if (!pointer.drag_active) return;
  // Cleared before the test for a dropped drag, so that a dropped drag also ends at its release.
  if (released) pointer.drag_active = false;
  if (pointer.drag_dropped) return;
  pointer.drag.x = x;
  pointer.drag.y = y;
  pointer.drag.released = released;
  pointer.drag_changed = true;
}

void report_wheel(int notches, int x, int y) {
  // Opposite turns cancel out: +2 and then -2 leaves 0, which counts as nothing waiting.
  pointer.wheel.notches =
      std::clamp(pointer.wheel.notches + notches, -MOST_SUMMED_NOTCHES, MOST_SUMMED_NOTCHES);
  pointer.wheel.x = x;
  pointer.wheel.y = y;
}

bool click_waiting() { return pointer.waiting; }

bool gesture_waiting() {
  return (pointer.drag_changed && !pointer.drag_dropped) || pointer.wheel.notches != 0;
}

bool pointer_waiting() { return pointer.waiting || gesture_waiting(); }

bool take_click(Click& click) {
  if (!pointer.waiting) return false;
  click = pointer.click;
  pointer.waiting = false;
  return true;
}

bool take_drag(Drag& drag) {
  if (!pointer.drag_changed || pointer.drag_dropped) return false;
  drag = pointer.drag;
  pointer.drag_changed = false;
  return true;
}

void drop_drag() {
  pointer.drag_changed = false;
  // Without a drag in progress there are no later reports to ignore. The mark stays until the next
  // begin_drag.
  if (pointer.drag_active) pointer.drag_dropped = true;
}

bool take_wheel(Wheel& wheel) {
  if (pointer.wheel.notches == 0) return false;
  wheel = pointer.wheel;
  pointer.wheel.notches = 0;
  return true;
}

bool drop_pointer_input() {
  // Asked first, because the lines below clear what it looks at.
  const bool any = pointer_waiting();
  pointer.waiting = false;
  drop_drag();
  pointer.wheel.notches = 0;
  return any;
}

void reset_pointer() { pointer = PointerState{}; }

} // namespace pc
