// Entry of hemelkam-help: the manual viewer in the user's terminal.
#include <iostream>

#include "helpview/help.h"
#include "helpview/options.h"
#include "platform/backends/terminal.h"
#include "platform/printer.h"
#include "texts/catalogue.h"

int main(int argc, char** argv) {
  if (!helpview::read_help_arguments(argc, argv, std::cout, std::cerr)) return 0;
  // A printer setting with a slip is named now, before the full screen would hide the line.
  pc::printer_open();
  if (!pc::printer_problem().empty()) std::cerr << "hemelkam-help: " << pc::printer_problem() << '\n';
  if (!pc::terminal_backend_install()) {
    std::cerr << message_with(Text::help_no_terminal) << '\n';
    return 1;
  }
  const int code = helpview::run_hemelkam_help();
  // The viewer ends without clearing its screen: its last page stays in view.
  if (code == 0) pc::terminal_keep_screen_at_exit();
  pc::terminal_backend_shutdown();
  return code;
}
