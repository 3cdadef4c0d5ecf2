// The intro and closing screens as the user must see them, one committed file each
// (tests/support/intro_screen.txt, closing_screen.txt): their 25 rows in UTF-8, trailing blanks
// left out. No tool writes these files: they hold the screens word for word.
#pragma once
#include <fstream>
#include <string>
#include <vector>

// Rows 1..25 of a screen file; element 0 is empty so that the index is the row. A missing or
// short file gives empty rows, which fail the comparisons.
inline std::vector<std::string> screen_rows(const std::string& file) {
  std::ifstream in(std::string(HK_SOURCE_DIR) + "/tests/support/" + file);
  std::vector<std::string> rows{""};
  for (std::string line; rows.size() < 26 && std::getline(in, line);) rows.push_back(line);
  rows.resize(26);
  return rows;
}
