// Printing the manual: each line indented by one blank and ended by CR LF, a form feed after
// every 60 lines and after the last; the first failing write beeps once and ends the printing.
#include <cstddef>
#include <string>

#include "helpview/help.h"
#include "platform/console.h"
#include "platform/printer.h"

namespace helpview {

namespace {

constexpr std::string_view FORM_FEED = "\f";

// What the user hears when the printer fails: the bell character on the console.
void beep() { pc::write("\a"); }

} // namespace

void print_help_text() {
  const int count = help_text.help_line_count;
  for (int k = 1; k <= count; ++k) {
    const std::string& line = help_text.help_lines[static_cast<std::size_t>(k)];
    if (!pc::printer_write(" " + line + "\r\n")) {
      beep();
      return;
    }
    if (k % PRINT_PAGE_LINES == 0 && !pc::printer_write(FORM_FEED)) {
      beep();
      return;
    }
  }
  if (count % PRINT_PAGE_LINES != 0 && !pc::printer_write(FORM_FEED)) {
    beep();
    return;
  }
  // A spooler takes the job only now; a job it refuses is a failure like any other.
  if (!pc::printer_end_job()) beep();
}

} // namespace helpview
