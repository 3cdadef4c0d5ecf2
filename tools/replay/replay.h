// hemelkam-replay as a library: runs either program on the headless backend from a key script.
#pragma once
#include <string>
#include <vector>

// The replay's own exit codes, beside the program's (0, 1).
constexpr int BAD_ARGUMENTS = 2; // the command line is refused
constexpr int KEYS_RAN_OUT = 3;  // the program waited for a key after the script had ended
constexpr int WRITE_FAILED = 4;  // a snapshot, a dump or the font sheet could not be written
constexpr int OUT_OF_MEMORY = 5; // the memory ran out

struct ReplayOutcome {
  int exit_code;        // the program's exit code, or one of the replay's own above
  int bells;
  int keys_left;
  std::string message;  // the line printed at the end, or the usage error
  std::string exit_message = {}; // the program's failure message (code page 437), if it gave one
  int dump_texts_built = 0;      // how many of the two CSV dumps were made: only those asked for
};

// Arguments as on the command line, without the program name. Resets every global of both
// programs and of the layer first, so runs can follow each other in one process; after the run
// the layer's state (graphics_view, console_view) is left as the program left it.
ReplayOutcome replay_run(const std::vector<std::string>& args);
