// Entry of hemelkam-help: the manual viewer in the user's terminal.
#include <iostream>

#include "helpview/help.h"
#include "platform/terminal.h"

int main() {
  if (!pc::terminal_backend_install()) {
    std::cerr << "hemelkam-help: start dit programma in een terminal / run this program in a terminal\n";
    return 1;
  }
  const int code = helpview::run_hemelkam_help();
  pc::terminal_backend_shutdown();
  return code;
}
