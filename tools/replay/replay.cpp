// hemelkam-replay: runs hemelkam-main or hemelkam-help on the headless backend from a key script
// and prints "exit=E bells=B keys_left=K".
#include <iostream>
#include <string>
#include <vector>

#include "tools/replay/replay.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ReplayOutcome outcome = replay_run(args);
  if (!outcome.message.empty()) {
    const bool complaint = outcome.message.rfind("hemelkam-replay: ", 0) == 0;
    std::ostream& out = complaint ? std::cerr : std::cout;
    out << outcome.message;
    if (outcome.message.back() != '\n') out << '\n';
  }
  return outcome.exit_code;
}
