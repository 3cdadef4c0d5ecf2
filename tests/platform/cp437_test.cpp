// Code page 437 and Unicode: the glyphs of the control codes, the Greek star letters, the round
// trip of every byte, and malformed UTF-8.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace {

TEST(Cp437, EveryByteButZeroComesBack) {
  for (int b = 1; b < 256; ++b) {
    const auto back = pc::unicode_to_cp437(pc::cp437_to_unicode(static_cast<std::uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b) << b;
  }
  EXPECT_EQ(pc::cp437_to_unicode(0), U' ');
  EXPECT_EQ(pc::unicode_to_cp437(U' '), 0x20);
}

TEST(Cp437, IbmGlyphsAndLetters) {
  const std::pair<int, char32_t> table[] = {
      {0x01, U'☺'}, {0x0F, U'☼'}, {0x18, U'↑'}, {0x19, U'↓'}, {0x1A, U'→'}, {0x1B, U'←'},
      {0x1F, U'▼'}, {0x7F, U'⌂'}, {0x82, U'é'}, {0x89, U'ë'}, {0xBA, U'║'}, {0xC9, U'╔'},
      {0xCD, U'═'}, {0xDB, U'█'}, {0xE0, U'α'}, {0xE1, U'ß'}, {0xE7, U'τ'}, {0xEB, U'δ'},
      {0xEE, U'ε'}, {0xF8, U'°'}, {0xFE, U'■'}, {0xFF, U'\u00A0'}};
  for (const auto& [byte, c] : table) EXPECT_EQ(pc::cp437_to_unicode(static_cast<std::uint8_t>(byte)), c) << byte;
}

TEST(Cp437, GreekLettersAsThePlanetariumWritesThem) {
  const std::pair<char32_t, int> table[] = {{U'α', 0xE0}, {U'β', 0xE1}, {U'γ', 0xE7}, {U'δ', 0xEB},
                                            {U'ε', 0xEE}, {U'θ', 0xE9}, {U'π', 0xE3}, {U'σ', 0xE5},
                                            {U'μ', 0xE6}, {U'µ', 0xE6}, {U'ß', 0xE1}, {U'Γ', 0xE2}};
  for (const auto& [c, byte] : table) EXPECT_EQ(pc::unicode_to_cp437(c), byte) << static_cast<int>(c);
}

TEST(Cp437, CharactersTheCodePageLacks) {
  EXPECT_FALSE(pc::unicode_to_cp437(U'€').has_value());
  EXPECT_FALSE(pc::unicode_to_cp437(U'\0').has_value());
  EXPECT_FALSE(pc::unicode_to_cp437(U'ζ').has_value());
}

TEST(Cp437, ToUtf8) {
  EXPECT_EQ(pc::cp437_to_utf8(std::string("\x01\xE0" "A\x00\xCD", 5)), "☺αA ═");
}

TEST(Utf8, DecodesAndRefusesMalformedSequences) {
  const std::string text = "aé☺\U0001F600";
  std::size_t pos = 0;
  EXPECT_EQ(pc::decode_utf8(text, pos), U'a');
  EXPECT_EQ(pc::decode_utf8(text, pos), U'é');
  EXPECT_EQ(pc::decode_utf8(text, pos), U'☺');
  EXPECT_EQ(pc::decode_utf8(text, pos), U'\U0001F600');
  EXPECT_EQ(pos, text.size());
  for (const std::string bad : {"\xC0\x80", "\xED\xA0\x80", "\xE2\x82", "\x80", "\xF5\x80\x80\x80", "\xF0\x80\x80\x80"}) {
    std::size_t p = 0;
    EXPECT_EQ(pc::decode_utf8(bad, p), 0xFFFDu);
    EXPECT_GT(p, 0u);
    EXPECT_LE(p, bad.size());
  }
}

struct TextCase {
  const char* name;
  std::string_view bytes;
  bool valid;
  std::u32string characters;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class Utf8Text : public ::testing::TestWithParam<TextCase> {};

// A whole text decodes, or is refused as a whole; a written-out U+FFFD is a character like any
// other, a broken sequence is not.
TEST_P(Utf8Text, DecodesOrRefusesTheWholeText) {
  const std::optional<std::u32string> text = pc::decode_utf8_text(GetParam().bytes);
  ASSERT_EQ(text.has_value(), GetParam().valid);
  if (text) {
    EXPECT_EQ(*text, GetParam().characters);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Text,
    ::testing::Values(TextCase{"Empty", "", true, U""},
                      TextCase{"Mixed", "a\xC3\xA9\xE2\x98\xBA", true, U"a\u00E9\u263A"},
                      TextCase{"ReplacementCharacterWrittenOut", "x\xEF\xBF\xBD", true, U"x\uFFFD"},
                      TextCase{"OverlongTwoBytes", "\xC1\xBF", false, U""},
                      TextCase{"OverlongThreeBytes", "\xE0\x80\xAF", false, U""},
                      TextCase{"LoneContinuation", "ab\x80", false, U""},
                      TextCase{"CutShortAtTheEnd", "ab\xE2\x98", false, U""},
                      TextCase{"Surrogate", "\xED\xB0\x80", false, U""},
                      TextCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", false, U""}),
    [](const ::testing::TestParamInfo<TextCase>& p) { return std::string(p.param.name); });

struct CutCase {
  const char* name;
  std::string_view bytes;
  std::size_t pos;
  bool cut_short;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class Utf8CutShort : public ::testing::TestWithParam<CutCase> {};

// Input that arrives in pieces: a character begun at the end waits for the rest; anything else
// can be decoded now.
TEST_P(Utf8CutShort, OnlyABegunCharacterAtTheEndWaits) {
  EXPECT_EQ(pc::utf8_cut_short(GetParam().bytes, GetParam().pos), GetParam().cut_short);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8CutShort,
    ::testing::Values(CutCase{"Ascii", "a", 0, false},
                      CutCase{"WholeCharacter", "\xE2\x98\xBA", 0, false},
                      CutCase{"LeadAlone", "\xE2", 0, true},
                      CutCase{"LeadAndOneOfTwo", "x\xE2\x98", 1, true},
                      CutCase{"FourByteLeadAndTwo", "\xF0\x9F\x98", 0, true},
                      CutCase{"BrokenByAnotherLead", "\xE2\xC3", 0, false},
                      CutCase{"NoLead", "\x80", 0, false},
                      CutCase{"ByteThatStartsNone", "\xF8", 0, false}),
    [](const ::testing::TestParamInfo<CutCase>& p) { return std::string(p.param.name); });

// Outside text as a message repeats it: nothing that a terminal would act on gets through, and at
// most 60 characters of it.
struct ShownCase {
  const char* name;
  std::string input;
  std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class ShownInput : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownInput, EscapesAndCuts) { EXPECT_EQ(pc::shown_input(GetParam().input), GetParam().shown); }

const std::string SIXTY(60, 'a');
const std::string SIXTY_ONE = SIXTY + "b";
const std::string FIFTY_NINE_AND_ESC = std::string(59, 'a') + "\x1b[31m";

INSTANTIATE_TEST_SUITE_P(
    Table, ShownInput,
    ::testing::Values(
        ShownCase{"PlainAndUtf8Unchanged", "lengte 4,9 \xC2\xB0 \xE2\x98\xBA \\x", "lengte 4,9 \xC2\xB0 \xE2\x98\xBA \\x"},
        ShownCase{"TitleSequence", "\x1b]0;pwned\x07", "\\x1B]0;pwned\\x07"},
        ShownCase{"Nul", std::string("a\0b", 3), "a\\x00b"},
        ShownCase{"DelAndC1Control", "a\x7f" "b\xC2\x9B" "c", "a\\x7Fb\\xC2\\x9Bc"},
        ShownCase{"MalformedUtf8", "\xFF" "a\xE2\x82" "b\xE0\x80\xAF", "\\xFFa\\xE2\\x82b\\xE0\\x80\\xAF"},
        ShownCase{"ReplacementCharacterWrittenOut", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        ShownCase{"SixtyCharactersWhole", SIXTY, SIXTY},
        ShownCase{"SixtyOneCut", SIXTY_ONE, SIXTY + "..."},
        ShownCase{"EscapedByteCountsAsOneCharacter", FIFTY_NINE_AND_ESC, std::string(59, 'a') + "\\x1B..."}),
    [](const ::testing::TestParamInfo<ShownCase>& p) { return std::string(p.param.name); });

} // namespace
