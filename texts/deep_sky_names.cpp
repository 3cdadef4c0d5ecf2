// The deep-sky objects' common names, from the catalogue of the run's language.
#include "texts/deep_sky_names.h"

#include <string_view>
#include <vector>

#include "texts/catalogue.h"

namespace {

// Finds an object's common name by searching the current language's "name = common name" lines in
// order; each language's lines are split on first use and kept.
constexpr std::string_view SEPARATOR = " = ";

} // namespace

std::string_view deep_sky_common_name(std::string_view catalogue_name) {
  static std::vector<std::string_view> lines[2];
  std::vector<std::string_view>& names = lines[text_language == Language::English ? 1 : 0];
  if (names.empty()) names = text_lines(Text::deep_sky_names);
  for (const std::string_view line : names) {
    const std::size_t at = line.find(SEPARATOR);
    // The whole part before the first separator must match, so "M3" does not find "M31".
    if (at != std::string_view::npos && line.substr(0, at) == catalogue_name)
      return line.substr(at + SEPARATOR.size());
  }
  return {};
}
