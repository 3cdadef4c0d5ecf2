// The manual and its table: the footer of row 25 and the manual's lines (77 in Dutch), code page
// 437, from the catalogue of the run's language.
#include <cstddef>

#include "helpview/help.h"
#include "platform/backend.h"
#include "texts/catalogue.h"

namespace helpview {

HelpText help_text{};

void append_help_line(std::string_view cp437) {
  if (help_text.help_line_count >= HELP_LINE_CAPACITY) pc::exit_program(EXIT_MANUAL_TOO_LONG);
  help_text.help_line_count = static_cast<std::int16_t>(help_text.help_line_count + 1);
  help_text.help_lines[static_cast<std::size_t>(help_text.help_line_count)] =
      std::string(cp437.substr(0, HELP_LINE_WIDTH));
}

void build_help_lines() {
  help_text.help_footer = std::string(text(Text::manual_footer));
  for (std::string_view line : text_lines(Text::manual)) append_help_line(line);
}

} // namespace helpview
