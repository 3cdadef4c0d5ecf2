// Entry of hemelkam-main in the browser: the page's arguments, the web backend, and the program
// once more each time the user starts it again after its end.
#include <iostream>

#include "main/options.h"
#include "main/program.h"
#include "platform/backend.h"
#include "platform/backends/web.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

// The page passes --precise (and --longitude) as arguments.
int main(int argc, char** argv) {
  if (!read_main_arguments(argc, argv, std::cout, std::cerr).run) return 0;
  for (;;) {
    pc::reset_graphics();
    pc::reset_console();
    pc::reset_keyboard();
    reset_program_state();
    pc::web_backend_install();
    int code = 0;
    try {
      code = run_hemelkam_main();
    } catch (const pc::ProgramExit& exit) {
      code = exit.code;
    }
    pc::web_backend_wait_restart(code);
  }
}
