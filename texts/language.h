// The language of every text the programs show or print: Dutch, the programs' own, unless
// English is asked for on the command line (--lang en) or by the setting HEMELKAM_LANG=en. The
// locale is never read.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

enum class Language : std::uint8_t { Dutch, English };

// The setting that chooses the language when the command line does not.
constexpr const char LANGUAGE_SETTING[] = "HEMELKAM_LANG";

// The language of the run; Dutch until a choice is made.
extern Language text_language;

// "nl" or "en"; nothing for any other name.
std::optional<Language> language_named(std::string_view name);
// The short name of a language: "nl" or "en".
std::string_view language_code(Language language);
