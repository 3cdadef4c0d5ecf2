// Typed input as a list of steps, for the backends that type keys rather than read a device (the
// headless one from a script, the web one from links and the key bar).
#pragma once
#include <cstdint>

namespace pc {

// One step of a key script: a key press, N tests for a key that find none, a snapshot due when
// the program next reads or tests the keyboard, a click on the picture (reported as the window
// reports one), a drag or a turn of the wheel. Eight bytes, so that a script of millions of keys
// stays small; a snapshot's name is kept beside the items, and a drag takes two items: its press
// (ch 0) and, right after it, where it was let go (ch 1).
struct ScriptItem {
  enum Kind : std::uint8_t { KeyPress, Idle, Snap, Click, Drag, Wheel } kind;
  std::uint8_t ch = 0;   // KeyPress; Click: 1, or 2 for a double click; Drag: 0 press, 1 release;
                         // Wheel: the notches as a signed byte (positive: longer focal lengths)
  std::uint8_t scan = 0; // KeyPress, extended
  int count = 0;         // Idle: the tests; Snap: the place of its name in the snapshot names;
                         // Click, Drag, Wheel: the pixel, x * CLICK_ROW + y
};
constexpr int CLICK_ROW = 4096; // a click's x and y are each below it
constexpr int MOST_WHEEL_NOTCHES = 100; // a Wheel item holds -100..100 notches
static_assert(sizeof(ScriptItem) == 8);

// The pixel (x, y) of a Click, Drag or Wheel item as its count holds it, and back.
constexpr int pixel_place(int x, int y) { return x * CLICK_ROW + y; }
constexpr int place_x(const ScriptItem& item) { return item.count / CLICK_ROW; }
constexpr int place_y(const ScriptItem& item) { return item.count % CLICK_ROW; }

// A Click, Drag or Wheel item at pixel (x, y).
constexpr ScriptItem pointer_item(ScriptItem::Kind kind, std::uint8_t ch, int x, int y) {
  return {kind, ch, 0, pixel_place(x, y)};
}

// The notches of a Wheel item (-MOST_WHEEL_NOTCHES..MOST_WHEEL_NOTCHES) as its ch holds them, and
// back.
constexpr std::uint8_t wheel_byte(int notches) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(notches)); }
constexpr int wheel_notches(const ScriptItem& item) { return static_cast<std::int8_t>(item.ch); }
static_assert(wheel_notches({ScriptItem::Wheel, wheel_byte(-MOST_WHEEL_NOTCHES), 0, 0}) == -MOST_WHEEL_NOTCHES);

// The two items of a drag.
constexpr bool is_drag_press(const ScriptItem& item) { return item.kind == ScriptItem::Drag && item.ch == 0; }
constexpr bool is_drag_release(const ScriptItem& item) { return item.kind == ScriptItem::Drag && item.ch == 1; }

} // namespace pc
