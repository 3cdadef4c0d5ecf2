// Entry of hemelkam-help in the browser: the manual viewer on the web backend, its printer the
// page's print dialog; once more each time the user starts it again after Esc.
#include <string>

#include "helpview/help.h"
#include "platform/backend.h"
#include "platform/backends/web.h"
#include "texts/catalogue.h"

// The page passes --lang=en for the English manual.
int main(int argc, char** argv) {
  std::string warning;
  use_language(choose_language(argc, argv, nullptr, "hemelkam-help", warning));
  for (;;) {
    pc::reset_layer();
    helpview::reset_help_state();
    pc::web_backend_install();
    int code = 0;
    try {
      code = helpview::run_hemelkam_help();
    } catch (const pc::ProgramExit& exit) {
      code = exit.code;
    }
    pc::web_backend_wait_restart(code);
  }
}
