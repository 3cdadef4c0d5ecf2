// Running hemelkam-help on the headless backend and reading the text console it leaves.
#pragma once
#include <string>
#include <vector>

#include "helpview/help.h"
#include "platform/console.h"
#include "support/console_cells.h"
#include "tools/replay/replay.h"

// The viewer with a key script; extra options (a printer) come first.
inline ReplayOutcome run_help(const std::string& keys, std::vector<std::string> options = {}) {
  std::vector<std::string> args = {"--program", "help"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(keys);
  return replay_run(args);
}

// Manual line n as the page shows it inside the frame: blanks up to 78 characters.
inline std::string framed_line(int n) {
  std::string line = helpview::help_text.help_lines.at(static_cast<std::size_t>(n));
  line.resize(helpview::HELP_LINE_WIDTH, ' ');
  return line;
}
