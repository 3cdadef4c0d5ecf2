// Running hemelkam-help on the headless backend and reading the text console it leaves.
#pragma once
#include <string>
#include <vector>

#include "helpview/help.h"
#include "platform/console.h"
#include "tools/replay/replay.h"

// The viewer with a key script; extra options (a printer) come first.
inline ReplayOutcome run_help(const std::string& keys, std::vector<std::string> options = {}) {
  std::vector<std::string> args = {"--program", "help"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(keys);
  return replay_run(args);
}

inline const pc::TextCell& cell_at(int column, int row) {
  return pc::console_view().cells[(row - 1) * pc::TEXT_COLUMNS + (column - 1)];
}

// Columns first..last of a screen row as code page 437 bytes.
inline std::string row_text(int row, int first = 1, int last = pc::TEXT_COLUMNS) {
  std::string text;
  for (int column = first; column <= last; ++column)
    text += static_cast<char>(cell_at(column, row).ch);
  return text;
}

// Manual line n as the page shows it inside the frame: blanks up to 78 characters.
inline std::string framed_line(int n) {
  std::string line = helpview::help_text.help_lines.at(static_cast<std::size_t>(n));
  line.resize(helpview::HELP_LINE_WIDTH, ' ');
  return line;
}
