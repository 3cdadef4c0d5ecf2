// The command line of hemelkam-main.
#include "main/options.h"

#include <charconv>
#include <string>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "sky/precise_sky.h"
#include "sky/star_field.h"

namespace {

const char VERSION_TEXT[] = "hemelkam-main " HEMELKAM_VERSION "\n";

const char HELP_TEXT[] =
    "Gebruik: hemelkam-main [--precise] [--longitude GRADEN] [--limit MAGNITUDE]\n"
    "                       [--no-milky-way] [--no-deep-sky]\n"
    "Planetarium: de sterrenhemel zoals een ideale camera hem fotografeert, van het jaar -9999\n"
    "tot 99999, vanaf elke breedtegraad. Zonder opties rekent het met zijn eigen eenvoudige model.\n"
    "  --precise           de echte hemel: ware planetenbanen, de Maan met haar schijngestalte,\n"
    "                      ware sterrentijd, precessie, nutatie, aberratie en straalbreking; de\n"
    "                      tijd blijft de plaatselijke middelbare zonnetijd, de klok van de pc\n"
    "                      wordt omgerekend vanuit de tijdzone van het systeem\n"
    "  --longitude GRADEN  lengtegraad van de waarnemer, oost positief (standaard 5)\n"
    "  --limit MAGNITUDE   de echte hemel tekent de sterren tot deze grensmagnitude, 3.0 tot\n"
    "                      8.0 in tienden (standaard 6.5: alles wat het oog in een donkere\n"
    "                      nacht ziet)\n"
    "  --no-milky-way      de echte hemel zonder de Melkweg\n"
    "  --no-deep-sky       de echte hemel zonder sterrenhopen, nevels en sterrenstelsels\n"
    "  --help              deze tekst\n"
    "  --version           de versie\n";

} // namespace

bool parse_longitude(const std::string& text, double& degrees) {
  const char* end = text.data() + text.size();
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty() || !(value >= -180 && value <= 180))
    return false;
  degrees = value;
  return true;
}

MainArguments read_main_arguments(int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& err) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out << HELP_TEXT;
      return {false};
    }
    if (arg == "--version") {
      out << VERSION_TEXT;
      return {false};
    }
    if (arg == "--precise") {
      precise_options.on = true;
      continue;
    }
    if (arg == "--longitude" || arg.rfind("--longitude=", 0) == 0) {
      std::string value;
      if (arg == "--longitude") {
        if (i + 1 < argc) value = argv[++i];
      } else {
        value = arg.substr(12);
      }
      if (!parse_longitude(value, precise_options.longitude_deg)) {
        err << "hemelkam-main: lengtegraad \"" << pc::shown_input(value)
            << "\" genegeerd (graden oost, -180 tot 180)\n";
      }
      continue;
    }
    if (arg == "--limit" || arg.rfind("--limit=", 0) == 0) {
      std::string value;
      if (arg == "--limit") {
        if (i + 1 < argc) value = argv[++i];
      } else {
        value = arg.substr(8);
      }
      if (!parse_limit(value, precise_options.limit_tenths)) {
        err << "hemelkam-main: grensmagnitude \"" << pc::shown_input(value)
            << "\" genegeerd (3.0 tot 8.0, in tienden)\n";
      }
      continue;
    }
    if (arg == "--no-milky-way") {
      precise_options.milky_way = false;
      continue;
    }
    if (arg == "--no-deep-sky") {
      precise_options.deep_sky = false;
      continue;
    }
    err << "hemelkam-main: onbekend argument \"" << pc::shown_input(arg) << "\" genegeerd\n";
  }
  if (precise_options.on) pc::set_window_title("Hemelkam - nauwkeurige hemel");
  return {true};
}
