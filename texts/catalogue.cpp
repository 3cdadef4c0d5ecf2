// The text catalogues: lookups by key in the run's language, values filled in, and the choice of
// the language from the command line and the setting.
#include "texts/catalogue.h"

#include <cstddef>

#include "platform/cp437.h"
#include "platform/platform_texts.h"

// Looks up texts in a table by language and key, and hands them out as code page 437 or, for the
// terminal, as UTF-8. Lookups through text() follow the global text_language at the moment of the
// call. choose_language only returns its choice; use_language stores it and refills
// pc::platform_texts. Those strings are converted copies, so setting text_language alone leaves
// them in the earlier language.
extern const std::string_view catalogue_entries[2][TEXT_KEY_COUNT];

namespace {

std::size_t index_of(Language language) { return language == Language::English ? 1 : 0; }

// The lines of a text, split at its line ends; a text without one is one line.
std::vector<std::string_view> lines_of(std::string_view all) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end = all.find('\n'); end != std::string_view::npos; end = all.find('\n', start)) {
    lines.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  // What follows the last line end is added even when empty: "a\nb\n" gives "a", "b" and "", and
  // an empty text gives one empty line. The views point into the given text, which must outlive
  // them.
  lines.push_back(all.substr(start));
  return lines;
}

} // namespace

std::string_view text_in(Language language, Text key) {
  return catalogue_entries[index_of(language)][static_cast<std::size_t>(key)];
}

std::string_view text(Text key) { return text_in(text_language, key); }

std::vector<std::string_view> text_lines(Text key) { return lines_of(text(key)); }

std::string text_with(Text key, std::initializer_list<std::string_view> values) {
  return pc::filled_in(text(key), values);
}

namespace {

// A text for the terminal: UTF-8, its line ends kept as line ends (code page 437 would show the
// byte as a glyph).
std::string terminal_text(std::string_view cp437) {
  const std::vector<std::string_view> lines = lines_of(cp437);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i > 0 ? "\n" : "") + pc::cp437_to_utf8(lines[i]);
  return out;
}

} // namespace

std::string message_with(Text key, std::initializer_list<std::string_view> values) {
  // Converted before the values go in: they are UTF-8 already and would be garbled by a second
  // conversion.
  return pc::filled_in(terminal_text(text(key)), values);
}

void use_language(Language language) {
  // Set first, because utf8 below reads through text(), which looks at text_language.
  text_language = language;
  const auto utf8 = [](Text key) { return terminal_text(text(key)); };
  pc::PlatformTexts& texts = pc::platform_texts;
  texts.step_rate_not_a_number = utf8(Text::step_rate_not_a_number);
  texts.step_rate_below_one = utf8(Text::step_rate_below_one);
  texts.step_rate_above_display = utf8(Text::step_rate_above_display);
  texts.step_rate_not_whole = utf8(Text::step_rate_not_whole);
  texts.drawings_per_second = utf8(Text::drawings_per_second);
  texts.one_drawing_per_second = utf8(Text::one_drawing_per_second);
  texts.printer_names_none = utf8(Text::printer_names_none);
  texts.screen_saved_as = utf8(Text::screen_saved_as);
  texts.screen_not_saved_as = utf8(Text::screen_not_saved_as);
  texts.screen_not_saved_note = utf8(Text::screen_not_saved_note);
  texts.display_lost = utf8(Text::display_lost);
  texts.address_space_limited = utf8(Text::address_space_limited);
  texts.graphics_no_error = utf8(Text::graphics_no_error);
  texts.graphics_not_started = utf8(Text::graphics_not_started);
  texts.graphics_not_detected = utf8(Text::graphics_not_detected);
  texts.graphics_invalid_driver = utf8(Text::graphics_invalid_driver);
  texts.graphics_invalid_mode = utf8(Text::graphics_invalid_mode);
  texts.graphics_refused = utf8(Text::graphics_refused);
  texts.graphics_unknown_error = utf8(Text::graphics_unknown_error);
  texts.terminal_too_small = utf8(Text::terminal_too_small);
  texts.terminal_enlarge = utf8(Text::terminal_enlarge);
}

Language choose_language(int argc, const char* const* argv, const char* setting,
                         std::string_view program, std::string& warning) {
  warning.clear();
  // Unset means not asked; an empty string means asked without a value, as with a final "--lang",
  // and that leads to the warning. A later option replaces an earlier one.
  std::optional<std::string> asked;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--lang") {
      asked = i + 1 < argc ? std::string(argv[i + 1]) : std::string();
      // Steps over the value, so in "--lang --lang=en" the second word is taken as the value and
      // not as an option.
      ++i;
    } else if (arg.rfind("--lang=", 0) == 0) {
      asked = std::string(arg.substr(7));
    }
  }
  // The setting counts only when the command line is silent, so a wrong --lang value does not fall
  // back to it. An empty setting counts as none.
  if (!asked && setting != nullptr && *setting != '\0') asked = std::string(setting);
  if (!asked) return Language::Dutch;
  if (const std::optional<Language> language = language_named(*asked)) return *language;
  const Language before = text_language;
  // message_with reads text_language, so it is Dutch just for the warning and then put back; the
  // run's language changes only in use_language.
  text_language = Language::Dutch;
  warning = message_with(Text::language_unknown, {program, pc::shown_input(*asked)}) + "\n";
  text_language = before;
  return Language::Dutch;
}
