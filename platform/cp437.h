// Code page 437 and Unicode.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The Unicode character of each byte; 0x01-0x1F and 0x7F are the IBM glyphs (smileys, arrows, ...).
char32_t cp437_to_unicode(std::uint8_t byte);
// The byte for a Unicode character, when the code page has it.
std::optional<std::uint8_t> unicode_to_cp437(char32_t c);
std::string cp437_to_utf8(std::string_view bytes);
void append_utf8(std::string& out, char32_t c);
// The character that starts at text[pos]; pos moves past it. Malformed or truncated sequences give
// U+FFFD and move pos past the bytes that were examined (at least one).
char32_t decode_utf8(std::string_view text, std::size_t& pos);
// True when text[pos] begins a character that the end of the text cuts short: more bytes may
// complete it.
bool utf8_cut_short(std::string_view text, std::size_t pos);
// The whole text as characters; nullopt when any sequence is malformed or cut short.
std::optional<std::u32string> decode_utf8_text(std::string_view text);

// How many characters of outside text a message repeats.
constexpr std::size_t SHOWN_INPUT_CHARACTERS = 60;
// Text from outside (an argument, a key name, a path, a setting) as a message repeats it, safe for
// the user's terminal: every control character (0x00-0x1F, DEL and U+0080-U+009F) and every byte
// that is no valid UTF-8 as \xNN, one character for each; after SHOWN_INPUT_CHARACTERS characters
// the rest becomes "...".
std::string shown_input(std::string_view text);

} // namespace pc
