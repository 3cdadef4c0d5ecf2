// The newest click on the picture, until the program takes it.
#include "platform/pointer.h"

namespace pc {

namespace {

struct PointerState {
  bool waiting = false;
  Click click{};
};

PointerState pointer;

} // namespace

void report_click(int x, int y, int clicks) {
  pointer.waiting = true;
  pointer.click = {x, y, clicks >= 2 ? 2 : 1};
}

bool click_waiting() { return pointer.waiting; }

bool take_click(Click& click) {
  if (!pointer.waiting) return false;
  click = pointer.click;
  pointer.waiting = false;
  return true;
}

void reset_pointer() { pointer = PointerState{}; }

} // namespace pc
