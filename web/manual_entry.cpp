// Entry of hemelkam-help in the browser: the manual viewer on the web backend, its printer the
// page's print dialog; once more each time the user starts it again after Esc. The manual's text
// is handed to the page too, which shows it beside the viewer as the page's own text.
#include <emscripten.h>

#include <cstddef>
#include <string>

#include "helpview/help.h"
#include "platform/backend.h"
#include "platform/backends/web.h"
#include "platform/cp437.h"
#include "texts/catalogue.h"

namespace {

std::string manual_text; // the reply of hk_web_manual_text

} // namespace

// The manual as the printer gets it, in UTF-8: its lines each ended by "\n", a form feed after
// each printed page; in the language of the argument the page passes the viewer ("--lang=en" or
// none). Called before the viewer runs (which builds its lines afresh).
extern "C" EMSCRIPTEN_KEEPALIVE const char* hk_web_manual_text(const char* language_argument) {
  const char* argv[] = {"hemelkam-help", language_argument ? language_argument : ""};
  std::string warning;
  text_language = choose_language(language_argument && *language_argument ? 2 : 1, argv, nullptr,
                                  "hemelkam-help", warning);
  helpview::reset_help_state();
  helpview::build_help_lines();
  manual_text.clear();
  const int count = helpview::help_text.help_line_count;
  for (int k = 1; k <= count; ++k) {
    manual_text += pc::cp437_to_utf8(helpview::help_text.help_lines[static_cast<std::size_t>(k)]) + "\n";
    if (k % helpview::PRINT_PAGE_LINES == 0 || k == count) manual_text += "\f";
  }
  helpview::reset_help_state();
  return manual_text.c_str();
}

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
