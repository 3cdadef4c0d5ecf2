// The command line of hemelkam-main.
#include "main/options.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "sky/precise_sky.h"
#include "sky/star_field.h"
#include "texts/catalogue.h"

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
  std::string warning;
  text_language = choose_language(argc, argv, std::getenv(LANGUAGE_SETTING), "hemelkam-main", warning);
  err << warning;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out << message_with(Text::main_usage) << '\n';
      return {false};
    }
    if (arg == "--version") {
      out << message_with(Text::main_version, {HEMELKAM_VERSION}) << '\n';
      return {false};
    }
    if (arg == "--lang") { // chosen above, with its value
      ++i;
      continue;
    }
    if (arg.rfind("--lang=", 0) == 0) continue;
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
        err << message_with(Text::main_bad_longitude, {pc::shown_input(value)}) << '\n';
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
        err << message_with(Text::main_bad_limit, {pc::shown_input(value)}) << '\n';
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
    err << message_with(Text::main_unknown_argument, {pc::shown_input(arg)}) << '\n';
  }
  if (precise_options.on) pc::set_window_title(pc::cp437_to_utf8(text(Text::main_title_precise)));
  return {true};
}
