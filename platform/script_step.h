// Typed input as a list of steps, for the backends that type keys rather than read a device (the
// headless one from a script, the web one from links and the key bar).
#pragma once
#include <cstdint>

namespace pc {

// One step of a key script: a key press, N tests for a key that find none, a snapshot due when
// the program next reads or tests the keyboard, or a click on the picture (reported as the
// window reports one). Eight bytes, so that a script of millions of keys stays small; a
// snapshot's name is kept beside the items.
struct ScriptItem {
  enum Kind : std::uint8_t { KeyPress, Idle, Snap, Click } kind;
  std::uint8_t ch = 0;   // KeyPress; Click: 1, or 2 for a double click
  std::uint8_t scan = 0; // KeyPress, extended
  int count = 0;         // Idle: the tests; Snap: the place of its name in the snapshot names;
                         // Click: the pixel, x * CLICK_ROW + y
};
constexpr int CLICK_ROW = 4096; // a click's x and y are each below it
static_assert(sizeof(ScriptItem) == 8);

} // namespace pc
