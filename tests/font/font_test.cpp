// The 8 x 8 font: the sheet against its golden, the properties the screens rely on (box lines
// that join, blank cells, letter spacing, baseline, arrows the right way round), and the
// generator's refusal of malformed sources.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/font.h"
#include "platform/render.h"
#include "support/golden.h"
#include "support/scratch_dir.h"

namespace {

bool pixel(int code, int x, int y) { return (pc::font_8x8[code][y] >> (7 - x)) & 1; }

int pixel_count(int code) {
  int n = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      n += pixel(code, x, y);
  return n;
}

std::string picture(int code) {
  std::string s;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x)
      s += pixel(code, x, y) ? '#' : '.';
    s += '\n';
  }
  return s;
}

TEST(FontSheet, MatchesGolden) {
  const pc::RgbImage sheet = pc::render_font_sheet();
  ASSERT_EQ(sheet.width, 128);
  ASSERT_EQ(sheet.height, 128);
  EXPECT_TRUE(matches_golden("font_sheet.png", sheet));
}

TEST(FontSheet, GlyphsStandInTheirCells) {
  // Glyph c at (8 (c mod 16), 8 (c div 16)), white on black.
  const pc::RgbImage sheet = pc::render_font_sheet();
  ASSERT_EQ(sheet.rgb.size(), std::size_t{128 * 128 * 3});
  for (int code : {0x00, 0x41, 0xDB, 0xE0, 0xFF})
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const std::size_t i = ((8 * (code / 16) + y) * 128 + 8 * (code % 16) + x) * 3;
        const int want = pixel(code, x, y) ? 255 : 0;
        ASSERT_EQ(sheet.rgb[i], want) << "glyph " << code << " at " << x << "," << y;
        ASSERT_EQ(sheet.rgb[i + 1], want);
        ASSERT_EQ(sheet.rgb[i + 2], want);
      }
}

TEST(Font, BlanksAndFullBlock) {
  for (int code : {0x00, 0x20, 0xFF})
    EXPECT_EQ(pixel_count(code), 0) << std::hex << code << "\n" << picture(code);
  EXPECT_EQ(pixel_count(0xDB), 64);
}

TEST(Font, EveryOtherGlyphIsDrawnAndNoTwoAreAlike) {
  for (int a = 0; a < 256; ++a) {
    if (a == 0x00 || a == 0x20 || a == 0xFF)
      continue;
    EXPECT_GT(pixel_count(a), 0) << "glyph 0x" << std::hex << a << " is empty";
    for (int b = a + 1; b < 256; ++b)
      EXPECT_NE(picture(a), picture(b)) << "glyphs 0x" << std::hex << a << " and 0x" << b
                                        << " are the same:\n"
                                        << picture(a);
  }
}

// How each box character meets its four neighbours: 0 no line, 1 single, 2 double.
struct BoxArms {
  int code, up, down, left, right;
};
constexpr BoxArms box_arms[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
    {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0},
    {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0}, {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0},
    {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
    {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
    {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

// The pixels a glyph has on one edge of its cell, as a bit mask along that edge.
int top_edge(int code) { return pc::font_8x8[code][0]; }
int bottom_edge(int code) { return pc::font_8x8[code][7]; }
int left_edge(int code) {
  int bits = 0;
  for (int y = 0; y < 8; ++y)
    bits |= pixel(code, 0, y) << (7 - y);
  return bits;
}
int right_edge(int code) {
  int bits = 0;
  for (int y = 0; y < 8; ++y)
    bits |= pixel(code, 7, y) << (7 - y);
  return bits;
}

// Every vertical line crosses the top and bottom edges at the same columns, every horizontal line
// the left and right edges at the same rows, so any two box characters that should meet do meet.
constexpr int vertical_at[3] = {0x00, 0x18, 0x66};   // none, columns 3-4, columns 1-2 and 5-6
constexpr int horizontal_at[3] = {0x00, 0x10, 0x28}; // none, row 3, rows 2 and 4

void PrintTo(const BoxArms& b, std::ostream* os) {
  *os << "0x" << std::hex << b.code << std::dec << " up " << b.up << " down " << b.down << " left "
      << b.left << " right " << b.right;
}

class BoxLine : public ::testing::TestWithParam<BoxArms> {};

TEST_P(BoxLine, ReachesTheCellEdgesWhereItsNeighboursDo) {
  const BoxArms b = GetParam();
  EXPECT_EQ(top_edge(b.code), vertical_at[b.up]) << picture(b.code);
  EXPECT_EQ(bottom_edge(b.code), vertical_at[b.down]) << picture(b.code);
  EXPECT_EQ(left_edge(b.code), horizontal_at[b.left]) << picture(b.code);
  EXPECT_EQ(right_edge(b.code), horizontal_at[b.right]) << picture(b.code);
}

INSTANTIATE_TEST_SUITE_P(AllBoxCharacters, BoxLine, ::testing::ValuesIn(box_arms),
                         [](const ::testing::TestParamInfo<BoxArms>& p) {
                           char name[8];
                           std::snprintf(name, sizeof name, "x%02X", p.param.code);
                           return std::string(name);
                         });

TEST(Font, HorizontalLinesRepeatUnbroken) {
  // A row of 0xC4 (or 0xCD) is one line across the screen: its line rows are full.
  EXPECT_EQ(pc::font_8x8[0xC4][3], 0xFF);
  EXPECT_EQ(pc::font_8x8[0xCD][2], 0xFF);
  EXPECT_EQ(pc::font_8x8[0xCD][4], 0xFF);
  for (int y : {0, 1, 2, 4, 5, 6, 7})
    EXPECT_EQ(pc::font_8x8[0xC4][y], 0) << "row " << y;
  // And 0xB3 stacked is one unbroken vertical line.
  for (int y = 0; y < 8; ++y)
    EXPECT_EQ(pc::font_8x8[0xB3][y], 0x18) << "row " << y;
}

TEST(Font, HalfBlocksAndShades) {
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(pc::font_8x8[0xDC][y], y >= 4 ? 0xFF : 0x00) << "lower half, row " << y;
    EXPECT_EQ(pc::font_8x8[0xDF][y], y < 4 ? 0xFF : 0x00) << "upper half, row " << y;
    EXPECT_EQ(pc::font_8x8[0xDD][y], 0xF0) << "left half, row " << y;
    EXPECT_EQ(pc::font_8x8[0xDE][y], 0x0F) << "right half, row " << y;
  }
  EXPECT_EQ(pixel_count(0xB0), 16);
  EXPECT_EQ(pixel_count(0xB1), 32);
  EXPECT_EQ(pixel_count(0xB2), 48);
}

// Text glyphs: column 7 is the gap between characters.
TEST(Font, TextLeavesColumn7Blank) {
  std::vector<int> codes;
  for (int c = 0x21; c <= 0x7E; ++c)
    codes.push_back(c);
  for (int c = 0x80; c <= 0xA8; ++c) // accented letters, currency, ordinals, inverted question mark
    codes.push_back(c);
  for (int c : {0xAD, 0xAE, 0xAF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9,
                0xEA, 0xEB, 0xEE, 0xF8})
    codes.push_back(c);
  for (int c : codes)
    for (int y = 0; y < 8; ++y)
      EXPECT_FALSE(pixel(c, 7, y)) << "glyph 0x" << std::hex << c << " row " << y << "\n"
                                   << picture(c);
}

TEST(Font, LettersStandOnRow6AndOnlyDescendersReachRow7) {
  const std::string descenders = "gjpqy";
  for (int c = 'A'; c <= 'Z'; ++c) {
    EXPECT_EQ(pc::font_8x8[c][7], 0) << char(c);
    EXPECT_NE(pc::font_8x8[c][6], 0) << char(c);
  }
  for (int c = 'a'; c <= 'z'; ++c) {
    const bool descends = descenders.find(char(c)) != std::string::npos;
    EXPECT_EQ(pc::font_8x8[c][7] != 0, descends) << char(c) << "\n" << picture(c);
    if (!descends) {
      EXPECT_NE(pc::font_8x8[c][6], 0) << char(c);
    }
  }
  // Lower case has nothing above the x-height except ascenders and dots.
  for (int c : {'a', 'c', 'e', 'm', 'n', 'o', 'r', 's', 'u', 'v', 'w', 'x', 'z'})
    EXPECT_EQ(pc::font_8x8[c][0] | pc::font_8x8[c][1], 0) << char(c);
  for (int c : {'b', 'd', 'h', 'k', 'l'})
    EXPECT_NE(pc::font_8x8[c][0], 0) << char(c);
}

TEST(Font, AccentedLettersAreTheirBaseLetterWithAMarkAbove) {
  // The Dutch and European letters keep the body of their base letter (rows 2-7), so the
  // accented word lines up with the plain one.
  struct Pair {
    int accented;
    char base;
  };
  constexpr Pair pairs[] = {{0x81, 'u'}, {0x82, 'e'}, {0x83, 'a'}, {0x84, 'a'}, {0x85, 'a'},
                            {0x88, 'e'}, {0x89, 'e'}, {0x8A, 'e'}, {0x93, 'o'}, {0x94, 'o'},
                            {0x95, 'o'}, {0x96, 'u'}, {0x97, 'u'}, {0x98, 'y'}, {0xA0, 'a'},
                            {0xA2, 'o'}, {0xA3, 'u'}, {0xA4, 'n'}};
  for (const Pair& p : pairs) {
    for (int y = 2; y < 8; ++y)
      EXPECT_EQ(pc::font_8x8[p.accented][y], pc::font_8x8[static_cast<int>(p.base)][y])
          << "0x" << std::hex << p.accented << " row " << y;
    EXPECT_NE(pc::font_8x8[p.accented][0], 0) << "0x" << std::hex << p.accented;
  }
}

// Rotating the 7 x 7 area of the up arrow a quarter turn clockwise gives the right arrow.
TEST(Font, ArrowsPointTheirWay) {
  // Up: a one-pixel tip on the top row, the head widest below it.
  EXPECT_EQ(pc::font_8x8[0x18][0], 0x10);
  EXPECT_EQ(pc::font_8x8[0x19][6], 0x10);
  for (int y = 0; y < 7; ++y)
    EXPECT_EQ(pc::font_8x8[0x19][y], pc::font_8x8[0x18][6 - y]) << "down mirrors up, row " << y;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(pixel(0x1A, x, y), pixel(0x18, y, 6 - x)) << "right at " << x << "," << y;
      EXPECT_EQ(pixel(0x1B, x, y), pixel(0x1A, 6 - x, y)) << "left at " << x << "," << y;
    }
}

TEST(Font, DegreeSignIsRaised) {
  for (int y = 4; y < 8; ++y)
    EXPECT_EQ(pc::font_8x8[0xF8][y], 0) << "row " << y;
  EXPECT_NE(pc::font_8x8[0xF8][0], 0);
}

// The header comment of each glyph names the Unicode character the code page gives its code, so
// no glyph is drawn at the wrong code.
TEST(FontSource, HeadersNameTheCodePageCharacter) {
  std::ifstream in(std::string(HK_SOURCE_DIR) + "/platform/font8x8.txt");
  ASSERT_TRUE(in);
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.size() < 6 || line.compare(0, 2, "0x") != 0)
      continue;
    const std::string name = line.substr(5);
    if (name.size() > 1 && name[0] == '(') // a word, like "(space)"
      continue;
    const int code = std::stoi(line.substr(2, 2), nullptr, 16);
    std::string expected;
    pc::append_utf8(expected, pc::cp437_to_unicode(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(name, expected) << line;
    ++checked;
  }
  EXPECT_EQ(checked, 253); // all but the three blanks, which carry a word
}

// ---------------------------------------------------------------- the generator

struct GeneratorRun {
  int status = -1;
  std::string output;
};

GeneratorRun run_generator(const std::string& source, const std::string& table) {
  const std::string command =
      "'" + std::string(HK_FONTCONV) + "' '" + source + "' '" + table + "' 2>&1";
  GeneratorRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe))
    run.output += buffer;
  run.status = pclose(pipe);
  return run;
}

// A well-formed source: a comment line, then glyph c's header on line 2 + 9 c and its rows on the
// 8 lines after it; glyph 0x41 has its corners set.
std::vector<std::string> good_source() {
  std::vector<std::string> lines{"# a small font"};
  for (int c = 0; c < 256; ++c) {
    char header[16];
    std::snprintf(header, sizeof header, "0x%02X", c);
    lines.push_back(std::string(header) + (c == 0x41 ? " A" : ""));
    for (int r = 0; r < 8; ++r)
      lines.push_back(c == 0x41 && (r == 0 || r == 7) ? "#......#" : "........");
  }
  return lines;
}
constexpr int header_line(int code) { return 2 + 9 * code; }

struct Fixture {
  std::string name;
  std::string source, table;
};

Fixture write_fixture(const std::string& name, const std::vector<std::string>& lines) {
  static const test_support::ScratchDir scratch("hk-fontconv");
  const std::filesystem::path& dir = scratch.path;
  Fixture f{name, (dir / (name + ".txt")).string(), (dir / (name + ".cpp")).string()};
  std::ofstream out(f.source);
  for (const std::string& l : lines)
    out << l << "\n";
  std::filesystem::remove(f.table);
  return f;
}

TEST(FontGenerator, TurnsAGoodSourceIntoTheTable) {
  std::vector<std::string> lines = good_source();
  lines.insert(lines.begin() + header_line(0x42) - 1, "");
  lines.insert(lines.begin() + header_line(0x42) - 1, "# comments and blank lines between glyphs");
  const Fixture f = write_fixture("good", lines);
  const GeneratorRun run = run_generator(f.source, f.table);
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream in(f.table);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("#include \"platform/font.h\""), std::string::npos);
  EXPECT_NE(text.str().find("const std::uint8_t font_8x8[256][8] = {"), std::string::npos);
  EXPECT_NE(text.str().find("{0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x81}, // 0x41"),
            std::string::npos)
      << text.str().substr(0, 2000);
}

struct BadSource {
  const char* name;
  int line;            // where the generator must point
  const char* message; // part of what it must say
};

std::vector<std::string> bad_source(const std::string& name) {
  std::vector<std::string> lines = good_source();
  const auto at = [&](int line) -> std::string& { return lines[line - 1]; };
  if (name == "missing_glyph") // glyph 0xFF and its rows removed
    lines.resize(header_line(0xFF) - 1);
  else if (name == "duplicate_glyph")
    at(header_line(0x42)) = "0x41 again";
  else if (name == "short_row")
    at(header_line(0x41) + 3) = "#.....#";
  else if (name == "long_row")
    at(header_line(0x41) + 3) = "#.......#";
  else if (name == "foreign_character")
    at(header_line(0x41) + 3) = "#..x...#";
  else if (name == "seven_rows")
    lines.erase(lines.begin() + header_line(0x41) + 7 - 1);
  else if (name == "nine_rows")
    lines.insert(lines.begin() + header_line(0x41) + 9 - 1, "........");
  else if (name == "bad_header")
    at(header_line(0x41)) = "0xG1 A";
  else if (name == "blank_line_inside_a_glyph")
    at(header_line(0x41) + 5) = "";
  else if (name == "truncated_last_glyph")
    lines.resize(header_line(0xFF) + 4);
  return lines;
}

void PrintTo(const BadSource& b, std::ostream* os) { *os << b.name; }

class FontGeneratorRefuses : public ::testing::TestWithParam<BadSource> {};

TEST_P(FontGeneratorRefuses, NamingTheFileAndLine) {
  const BadSource bad = GetParam();
  const Fixture f = write_fixture(bad.name, bad_source(bad.name));
  const GeneratorRun run = run_generator(f.source, f.table);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find(f.source + ":" + std::to_string(bad.line) + ": error:"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find(bad.message), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(f.table)) << "a table was written from a bad source";
}

const BadSource bad_sources[] = {
    {"missing_glyph", header_line(0xFF) - 1, "glyph 0xFF is missing"},
    {"duplicate_glyph", header_line(0x42), "glyph 0x41 defined again (first at line 587)"},
    {"short_row", header_line(0x41) + 3, "row 3 of glyph 0x41"},
    {"long_row", header_line(0x41) + 3, "row 3 of glyph 0x41"},
    {"foreign_character", header_line(0x41) + 3, "row 3 of glyph 0x41"},
    {"seven_rows", header_line(0x42) - 1, "glyph 0x41 has 7 rows, expected 8"},
    {"nine_rows", header_line(0x41) + 9, "a glyph row outside a glyph"},
    {"bad_header", header_line(0x41), "expected a glyph header"},
    {"blank_line_inside_a_glyph", header_line(0x41) + 5, "glyph 0x41 has 4 rows, expected 8"},
    {"truncated_last_glyph", header_line(0xFF) + 4, "glyph 0xFF has 4 rows"},
};
INSTANTIATE_TEST_SUITE_P(BadSources, FontGeneratorRefuses, ::testing::ValuesIn(bad_sources),
                         [](const ::testing::TestParamInfo<BadSource>& p) {
                           return std::string(p.param.name);
                         });

} // namespace
