// The command line of hemelkam-help.
#include "helpview/options.h"

#include <string>

#include "platform/cp437.h"

namespace helpview {

bool read_help_arguments(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out << "Gebruik: hemelkam-help\n"
             "Toont de handleiding van het planetarium hemelkam-main in een terminal van ten\n"
             "minste 80 x 25, bladert erin en drukt haar af.\n"
             "  --help     deze tekst\n"
             "  --version  de versie\n";
      return false;
    }
    if (arg == "--version") {
      out << "hemelkam-help " HEMELKAM_VERSION "\n";
      return false;
    }
    err << "hemelkam-help: onbekend argument \"" << pc::shown_input(arg) << "\" genegeerd\n";
  }
  return true;
}

} // namespace helpview
