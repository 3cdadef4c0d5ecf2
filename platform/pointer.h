// Clicks on the picture, as a backend reports them in the page's own pixels, waiting for the
// program to take them. Only the newest click is kept: a click the program has not yet taken is
// replaced by the next one.
#pragma once

namespace pc {

struct Click {
  int x, y;   // pixel of the page on view
  int clicks; // 1, or 2 for a double click
};

// For backends: a click of the main button on the picture.
void report_click(int x, int y, int clicks);
bool click_waiting();
// The waiting click, taken away; false when there is none.
bool take_click(Click& click);
void reset_pointer();

} // namespace pc
