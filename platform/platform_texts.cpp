// The platform layer's own messages and the filling in of their values.
#include "platform/platform_texts.h"

namespace pc {

PlatformTexts platform_texts;

std::string filled_in(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  const std::string_view* value = values.begin();
  std::size_t start = 0;
  for (std::size_t at = pattern.find("{}"); at != std::string_view::npos; at = pattern.find("{}", start)) {
    out += pattern.substr(start, at - start);
    if (value != values.end()) out += *value++;
    start = at + 2;
  }
  out += pattern.substr(start);
  return out;
}

} // namespace pc
