// hemelkam-replay as a library: runs either program on the headless backend from a key script.
#pragma once
#include <string>
#include <vector>

struct ReplayOutcome {
  int exit_code;        // the program's exit code, 3 when the keys ran out, 2 on bad arguments, 4 when
                        // a snapshot, dump or font sheet could not be written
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
