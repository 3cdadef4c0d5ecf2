// The newest click on the picture, until the program takes it.
#include "platform/pointer.h"

namespace pc {

namespace {

struct PointerState {
  bool waiting = false;
  Click click{};
};

PointerState p;

} // namespace

void report_click(int x, int y, int clicks) {
  p.waiting = true;
  p.click = {x, y, clicks >= 2 ? 2 : 1};
}

bool click_waiting() { return p.waiting; }

bool take_click(Click& click) {
  if (!p.waiting) return false;
  click = p.click;
  p.waiting = false;
  return true;
}

void reset_pointer() { p = PointerState{}; }

} // namespace pc
