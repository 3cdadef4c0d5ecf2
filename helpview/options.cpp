// The command line of hemelkam-help.
#include "helpview/options.h"

#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "texts/catalogue.h"

namespace helpview {

bool read_help_arguments(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  std::string warning;
  use_language(choose_language(argc, argv, std::getenv(LANGUAGE_SETTING), "hemelkam-help", warning));
  err << warning;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out << message_with(Text::help_usage) << '\n';
      return false;
    }
    if (arg == "--version") {
      out << message_with(Text::help_version, {HEMELKAM_VERSION}) << '\n';
      return false;
    }
    if (arg == "--lang") { // chosen above, with its value
      ++i;
      continue;
    }
    if (arg.rfind("--lang=", 0) == 0) continue;
    err << message_with(Text::help_unknown_argument, {pc::shown_input(arg)}) << '\n';
  }
  return true;
}

} // namespace helpview
