// Entry of hemelkam-main: the window when a display can be opened, else the user's terminal
// (which shows the text screens and then takes the path of graphics that cannot start).
#include <iostream>
#include <string>
#include <utility>

#include "main/options.h"
#include "main/program.h"
#include "platform/backend.h"
#include "platform/backends/terminal.h"
#ifdef HEMELKAM_WINDOW
#include "platform/backends/sdl_window.h"
#endif
#include "platform/cp437.h"
#include "texts/catalogue.h"

namespace {

enum class Shown { Window, Terminal };

void close_backend(Shown shown) {
#ifdef HEMELKAM_WINDOW
  if (shown == Shown::Window) pc::window_backend_shutdown();
#endif
  if (shown == Shown::Terminal) pc::terminal_backend_shutdown();
}

} // namespace

int main(int argc, char** argv) {
  if (!read_main_arguments(argc, argv, std::cout, std::cerr).run) return 0;
  Shown shown = Shown::Terminal;
#ifdef HEMELKAM_WINDOW
  if (pc::window_backend_install()) shown = Shown::Window;
#endif
  if (shown == Shown::Terminal && !pc::terminal_backend_install()) {
    std::cerr << message_with(Text::main_no_display) << '\n';
    return 1;
  }
  int code = 0;
  std::string message;
  try {
    code = run_hemelkam_main();
  } catch (pc::ProgramExit& exit) {
    code = exit.code;
    message = std::move(exit.message);
  }
  // A closing window or terminal screen takes its text with it: a failure's message is repeated
  // on standard error, where it stays.
  close_backend(shown);
  if (!message.empty()) std::cerr << pc::cp437_to_utf8(message) << '\n';
  return code;
}
