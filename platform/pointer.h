// The pointer on the picture, as a backend reports it in the page's own pixels, waiting for the
// program to take it: clicks, drags (of the main button or one finger) and turns of the wheel
// (or a pinch, in notches). Only the newest click is kept: a click the program has not yet taken
// is replaced by the next one. A drag is kept as its press and where the pointer is now, the
// notches of the wheel summed, until the program takes them.
#pragma once
#include <cstdint>

namespace pc {

struct Click {
  int x, y;   // pixel of the page on view
  int clicks; // 1, or 2 for a double click
};

// A press that moves farther than this from where it began (in the page's pixels, either way)
// is a drag, not a click.
constexpr int DRAG_START_DISTANCE = 4;
// Whether the pointer at (x, y) has left the click of a press at (press_x, press_y).
bool beyond_click(int press_x, int press_y, int x, int y);

struct Drag {
  int press_x, press_y; // where it began, page pixels
  int x, y;             // where the pointer is now
  bool released;        // the button or finger has been let go: this is where it ended
  std::uint32_t serial; // one number for each press
};

struct Wheel {
  int notches; // summed; positive toward longer focal lengths
  int x, y;    // where the pointer was at the last notch
};
// The summed notches stay within this (a guard, never met by a hand).
constexpr int MOST_SUMMED_NOTCHES = 1000;

// For backends: a click of the main button on the picture.
void report_click(int x, int y, int clicks);
// For backends: a press has become a drag (begin_drag), the pointer moved or was let go.
void begin_drag(int press_x, int press_y);
void report_drag(int x, int y, bool released);
void report_wheel(int notches, int x, int y);
bool click_waiting();
// A click, a drag not yet taken or notches of the wheel wait.
bool pointer_waiting();
// A drag not yet taken or notches of the wheel wait.
bool gesture_waiting();
// The waiting click, taken away; false when there is none.
bool take_click(Click& click);
// The drag as it is now, when it changed since it was last taken; false otherwise.
bool take_drag(Drag& drag);
// The rest of the current drag, up to its release, is dropped.
void drop_drag();
// The summed notches, taken away; false when there are none.
bool take_wheel(Wheel& wheel);
// Everything waiting dropped (a drag until its release); true when anything waited.
bool drop_pointer_input();
void reset_pointer();

} // namespace pc
