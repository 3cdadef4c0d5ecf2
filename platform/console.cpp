// The 80 x 25 text console: cells, colours, the window, the cursor, writing with wrapping and
// scrolling inside the window, and the bell.
#include "platform/console.h"

#include "platform/backend.h"

namespace pc {

namespace {

constexpr std::uint8_t BLANK = 32;
constexpr std::uint8_t NORMAL_ATTR = 7; // light grey on black

struct ConsoleState {
  TextCell cells[TEXT_ROWS * TEXT_COLUMNS] = {};
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  // The window and the cursor in screen coordinates from 1.
  int left = 1, top = 1, right = TEXT_COLUMNS, bottom = TEXT_ROWS;
  int column = 1, row = 1;
  std::uint32_t serial = 0;
};

constexpr ConsoleState initial_console() {
  ConsoleState start{};
  for (TextCell& t : start.cells) t = {BLANK, NORMAL_ATTR};
  return start;
}

ConsoleState c = initial_console();

std::uint8_t attribute() { return static_cast<std::uint8_t>(c.foreground + 16 * c.background); }

TextCell& cell(int column, int row) { return c.cells[(row - 1) * TEXT_COLUMNS + (column - 1)]; }

void blank_screen() {
  for (TextCell& t : c.cells) t = {BLANK, NORMAL_ATTR};
}

void fill_window(std::uint8_t attr) {
  for (int row = c.top; row <= c.bottom; ++row)
    for (int column = c.left; column <= c.right; ++column) cell(column, row) = {BLANK, attr};
}

// The window's rows move up by one; its bottom row becomes blank in the current colours.
void scroll_window() {
  for (int row = c.top; row < c.bottom; ++row)
    for (int column = c.left; column <= c.right; ++column) cell(column, row) = cell(column, row + 1);
  const std::uint8_t attr = attribute();
  for (int column = c.left; column <= c.right; ++column) cell(column, c.bottom) = {BLANK, attr};
}

void line_feed() {
  if (c.row < c.bottom)
    ++c.row;
  else
    scroll_window();
}

void put_char(std::uint8_t ch) {
  switch (ch) {
  case 7:
    backend().beep();
    return;
  case 8:
    if (c.column > c.left) --c.column;
    return;
  case 10:
    line_feed();
    return;
  case 13:
    c.column = c.left;
    return;
  default:
    cell(c.column, c.row) = {ch, attribute()};
    if (c.column < c.right) {
      ++c.column;
    } else {
      c.column = c.left;
      line_feed();
    }
  }
}

} // namespace

void textcolor(int colour) {
  c.foreground = static_cast<std::uint8_t>(colour & 15);
}

void textbackground(int colour) {
  c.background = static_cast<std::uint8_t>(colour & 7);
}

void clrscr() {
  fill_window(attribute());
  c.column = c.left;
  c.row = c.top;
  ++c.serial;
}

void gotoxy(int column, int row) {
  if (column < 1 || row < 1 || column > c.right - c.left + 1 || row > c.bottom - c.top + 1) return;
  c.column = c.left + column - 1;
  c.row = c.top + row - 1;
  ++c.serial;
}

int wherex() { return c.column - c.left + 1; }
int wherey() { return c.row - c.top + 1; }

void window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > TEXT_COLUMNS || bottom > TEXT_ROWS || left > right || top > bottom)
    return;
  c.left = left;
  c.top = top;
  c.right = right;
  c.bottom = bottom;
  c.column = left;
  c.row = top;
  ++c.serial;
}

void write(std::string_view cp437) {
  for (const char ch : cp437) put_char(static_cast<std::uint8_t>(ch));
  ++c.serial;
}

void writeln(std::string_view cp437) {
  write(cp437);
  put_char(13);
  put_char(10);
  ++c.serial;
}

void bell() { backend().beep(); }

ConsoleView console_view() { return {c.cells, c.column, c.row, c.serial}; }

void reset_console() {
  const std::uint32_t serial = c.serial;
  c = initial_console();
  c.serial = serial + 1;
}

void console_mode_set() {
  blank_screen();
  c.left = 1;
  c.top = 1;
  c.right = TEXT_COLUMNS;
  c.bottom = TEXT_ROWS;
  c.column = 1;
  c.row = 1;
  ++c.serial;
}

} // namespace pc
