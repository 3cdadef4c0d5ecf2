// The language of the run and the names a choice is made with.
#include "texts/language.h"

Language text_language = Language::Dutch;

std::optional<Language> language_named(std::string_view name) {
  if (name == "nl") return Language::Dutch;
  if (name == "en") return Language::English;
  return std::nullopt;
}

std::string_view language_code(Language language) {
  return language == Language::English ? "en" : "nl";
}
