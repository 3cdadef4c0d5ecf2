// Reading the text console cell by cell after a screen has been written.
#pragma once
#include <string>

#include "platform/console.h"
#include "platform/cp437.h"

// A fresh console as the callers leave it before a screen: black, cleared, light grey text.
inline void fresh_console() {
  pc::reset_console();
  pc::textcolor(0);
  pc::textbackground(0);
  pc::clrscr();
  pc::textcolor(7);
}

inline pc::TextCell cell_at(int column, int row) {
  return pc::console_view().cells[(row - 1) * pc::TEXT_COLUMNS + (column - 1)];
}

// The characters of columns first..last of a row.
inline std::string row_text(int row, int first = 1, int last = pc::TEXT_COLUMNS) {
  std::string text;
  for (int column = first; column <= last; ++column)
    text.push_back(static_cast<char>(cell_at(column, row).ch));
  return text;
}

// The text without its trailing blanks.
inline std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The text of columns first..last of a row without its trailing blanks.
inline std::string row_trimmed(int row, int first = 1, int last = pc::TEXT_COLUMNS) {
  return trimmed(row_text(row, first, last));
}

// A row as readable text (the code page's glyphs in UTF-8), without trailing blanks.
inline std::string row_utf8(int row) { return pc::cp437_to_utf8(row_trimmed(row)); }

// The foreground colour of a cell.
inline int colour_at(int column, int row) { return cell_at(column, row).attr & 0x0F; }
