// The 80 x 25 text console: cells of a code page 437 character and an attribute (foreground +
// 16 x background), a cursor, a window, writing with wrapping and scrolling, and the bell.
#pragma once
#include <cstdint>
#include <string_view>

namespace pc {

constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;

struct TextCell {
  std::uint8_t ch;
  std::uint8_t attr;
};

void textcolor(int colour);      // 0..15
void textbackground(int colour); // 0..7
// Clears the current window with the current background and puts the cursor at its top left.
void clrscr();
// Cursor to (column, row) of the current window, both from 1; ignored when outside it.
void gotoxy(int column, int row);
int wherex(); // relative to the window
int wherey();
// Restricts output to columns left..right, rows top..bottom (screen coordinates from 1);
// ignored when the rectangle is not on the screen. The cursor goes to its top left.
void window(int left, int top, int right, int bottom);
// Writes the bytes at the cursor in the current colours. 7 rings the bell, 8 moves back one
// cell, 10 goes down a line (scrolling the window at the bottom), 13 to the window's first column.
// Past the window's right edge text wraps to the next line; past its bottom the window scrolls up.
void write(std::string_view cp437);
void writeln(std::string_view cp437); // write, then CR LF
void bell();

// The screen and cursor as a backend presents them.
struct ConsoleView {
  const TextCell* cells; // 80 * 25, row by row
  int cursor_column;     // screen coordinates from 1
  int cursor_row;
  std::uint32_t serial;  // grows with every change
};
ConsoleView console_view();

void reset_console();
// What a text mode set does to the console (the graphics layer calls it when text comes back on
// view): every cell blank in light grey on black, the window the full screen, the cursor at the
// top left. The text colours stay as they were.
void console_mode_set();

} // namespace pc
