// Every text the programs show or print, by key, in the run's language (texts/language.h): the
// catalogues texts/catalogue.nl.txt and texts/catalogue.en.txt, converted at build time to code
// page 437. The keys are the enumeration Text, generated from the Dutch catalogue.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "texts/catalogue_keys.h"
#include "texts/language.h"

// The text in the run's language, code page 437.
std::string_view text(Text key);
// The text in the given language.
std::string_view text_in(Language language, Text key);
// The lines of a text written as lines ("| ..." in the catalogue).
std::vector<std::string_view> text_lines(Text key);
// The text with each "{}" replaced by the next value, code page 437 in and out.
std::string text_with(Text key, std::initializer_list<std::string_view> values);
// For standard output and standard error: the text as UTF-8, each "{}" replaced by the next
// value, which is UTF-8 already (an argument as the message repeats it, a version).
std::string message_with(Text key, std::initializer_list<std::string_view> values = {});

// Makes the language that of the run: text_language, and the platform layer's own messages
// (pc::platform_texts) from the catalogue of that language. Each program calls it once it has
// chosen, before its backend starts.
void use_language(Language language);

// The language chosen by the command line (--lang nl|en, --lang=nl|en) or else by the setting
// HEMELKAM_LANG; Dutch when neither asks for English. A value that is neither nl nor en gives the
// line language_unknown on err, and the choice stays Dutch. The arguments of --lang are not
// removed: each program's own command line skips them.
Language choose_language(int argc, const char* const* argv, const char* setting,
                         std::string_view program, std::string& warning);
