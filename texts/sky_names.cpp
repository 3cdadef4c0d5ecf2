// The real sky's names on the picture, from the catalogue of the run's language.
#include "texts/sky_names.h"

#include <cstddef>
#include <vector>

#include "texts/catalogue.h"

namespace {

// The lines of a list of names, read from the catalogue once per language.
std::string_view name_in(Text list, int index, int count) {
  if (index < 0 || index >= count) return {};
  static std::vector<std::string_view> bodies[2], compass[2];
  std::vector<std::string_view>* lists = list == Text::sky_bodies ? bodies : compass;
  std::vector<std::string_view>& names =
      lists[text_language == Language::English ? 1 : 0];
  if (names.empty()) names = text_lines(list);
  return static_cast<std::size_t>(index) < names.size() ? names[static_cast<std::size_t>(index)]
                                                         : std::string_view();
}

} // namespace

std::string_view sky_body_name(int body) { return name_in(Text::sky_bodies, body, 10); }

std::string_view compass_point_name(int point) { return name_in(Text::sky_compass, point, 8); }
