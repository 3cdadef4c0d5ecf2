// What the user sees as RGB: palette levels, the visual page, the text screen in 8 x 16 cells, and
// PNG files that come back as they went out.
#include <gtest/gtest.h>

#include <filesystem>

#include "layer.h"
#include "platform/png_io.h"
#include "platform/render.h"
#include "support/scratch_dir.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb pixel(const pc::RgbImage& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
  return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

TEST(Levels, RoundToTheNearestOf255) {
  const int table[][2] = {{0, 0}, {1, 4}, {21, 85}, {31, 125}, {40, 162}, {42, 170}, {54, 219}, {63, 255}};
  for (const auto& t : table) EXPECT_EQ(pc::level_63_to_255(t[0]), t[1]) << t[0];
  EXPECT_EQ(pc::level_63_to_255(-5), 0);
  EXPECT_EQ(pc::level_63_to_255(200), 255);
}

TEST(VisualPage, ThroughThePalette) {
  start_graphics(pc::EGA, pc::EGAHI);
  pc::setrgbpalette(3, 63, 0, 21);
  pc::putpixel(5, 7, 3);
  pc::putpixel(6, 7, 14);
  pc::setactivepage(1);
  pc::putpixel(0, 0, 15); // not on view
  const pc::RgbImage image = pc::render_visual_page();
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 350);
  EXPECT_EQ(pixel(image, 5, 7), (Rgb{255, 0, 85}));
  EXPECT_EQ(pixel(image, 6, 7), (Rgb{255, 255, 85}));
  EXPECT_EQ(pixel(image, 0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(pc::render_screen().rgb, image.rgb);
}

TEST(TextScreen, EachGlyphRowOnTwoLinesInTheCellsColours) {
  fresh_layer();
  pc::gotoxy(2, 3);
  pc::textcolor(14);
  pc::textbackground(1);
  pc::write("A");
  const pc::RgbImage image = pc::render_screen();
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  const Rgb yellow{255, 255, 85}, blue{0, 0, 170};
  for (int line = 0; line < 16; ++line)
    for (int b = 0; b < 8; ++b) {
      const bool set = pc::font_rows('A')[line / 2] & (0x80 >> b);
      ASSERT_EQ(pixel(image, 8 + b, 32 + line), set ? yellow : blue) << line << "," << b;
    }
  EXPECT_EQ(pixel(image, 7, 32), (Rgb{0, 0, 0})) << "a blank cell in light grey on black";
}

// Four cells around the corner of cells (1, 1), (2, 1), (1, 2) and (2, 2) at x 4..13, y 8..17:
// a right half block, a blank under the cursor, an upper half block and a full block.
struct TextLinesCase {
  const char* name;
  bool show_cursor;
  std::vector<std::string> rows;
};

void PrintTo(const TextLinesCase& c, std::ostream* os) { *os << c.name; }

class TextScreenLines : public ::testing::TestWithParam<TextLinesCase> {};

TEST_P(TextScreenLines, FollowTheGlyphsTheColoursAndTheCursor) {
  fresh_layer();
  const auto put = [](int column, int row, int fg, int bg, char ch) {
    pc::gotoxy(column, row);
    pc::textcolor(fg);
    pc::textbackground(bg);
    pc::write(std::string(1, ch));
  };
  put(1, 1, 14, 1, '\xDE');
  put(2, 1, 12, 0, ' ');
  put(1, 2, 10, 2, '\xDF');
  put(2, 2, 9, 3, '\xDB');
  pc::gotoxy(2, 1);
  const pc::ConsoleView view = pc::console_view();
  std::string out;
  std::uint8_t line[pc::TEXT_SCREEN_WIDTH];
  for (int y = 8; y <= 17; ++y) {
    pc::text_screen_line(view, GetParam().show_cursor, y, line);
    for (int x = 4; x <= 13; ++x) out += line[x] == 0 ? '.' : "0123456789abcdef"[line[x]];
    out += '\n';
  }
  EXPECT_EQ(out, grid(GetParam().rows));
}

INSTANTIATE_TEST_SUITE_P(
    HandPlotted, TextScreenLines,
    ::testing::Values(TextLinesCase{"WithoutCursor", false,
                                    {"eeee......", "eeee......", "eeee......", "eeee......",
                                     "eeee......", "eeee......", "eeee......", "eeee......",
                                     "aaaa999999", "aaaa999999"}},
                      TextLinesCase{"WithCursor", true,
                                    {"eeee......", "eeee......", "eeee......", "eeee......",
                                     "eeee......", "eeeecccccc", "eeeecccccc", "eeee......",
                                     "aaaa999999", "aaaa999999"}}),
    [](const ::testing::TestParamInfo<TextLinesCase>& p) { return std::string(p.param.name); });

// The image is the lines in the text colours; the cursor only when asked for.
TEST(TextScreen, ImageIsTheLinesInTheTextColours) {
  fresh_layer();
  pc::textcolor(13);
  pc::textbackground(6);
  pc::write("Hemelkam \x01\xB1");
  const pc::ConsoleView view = pc::console_view();
  for (const bool cursor : {false, true}) {
    const pc::RgbImage image = pc::render_text_screen(cursor);
    std::uint8_t line[pc::TEXT_SCREEN_WIDTH];
    for (int y = 0; y < pc::TEXT_SCREEN_HEIGHT; ++y) {
      pc::text_screen_line(view, cursor, y, line);
      for (int x = 0; x < pc::TEXT_SCREEN_WIDTH; ++x) {
        const pc::RGB63 c = pc::text_colours()[line[x]];
        ASSERT_EQ(pixel(image, x, y), (Rgb{pc::level_63_to_255(c.r), pc::level_63_to_255(c.g),
                                           pc::level_63_to_255(c.b)}))
            << x << "," << y << (cursor ? " with the cursor" : "");
      }
    }
  }
}

TEST(TextScreen, ShownWhenTextComesBack) {
  start_graphics(pc::VGA, pc::VGAHI);
  EXPECT_EQ(pc::render_screen().height, 480);
  pc::restorecrtmode();
  EXPECT_EQ(pc::render_screen().height, 400);
}

TEST(FontSheet, GlyphsInSixteenColumnsWhiteOnBlack) {
  const pc::RgbImage sheet = pc::render_font_sheet();
  ASSERT_EQ(sheet.width, 128);
  ASSERT_EQ(sheet.height, 128);
  const int c = 0xE0; // at column 0, row 14
  for (int r = 0; r < 8; ++r)
    for (int b = 0; b < 8; ++b) {
      const int v = (pc::font_rows(c)[r] & (0x80 >> b)) ? 255 : 0;
      ASSERT_EQ(pixel(sheet, b, 8 * 14 + r), (Rgb{v, v, v}));
    }
}

TEST(Png, RoundTripAndRefusals) {
  const test_support::ScratchDir scratch("hk-png");
  const std::string path = scratch.file("test.png");
  const std::vector<std::uint8_t> rgb = {1, 2, 3, 4, 5, 6, 250, 251, 252, 0, 128, 255, 7, 7, 7, 9, 8, 7};
  ASSERT_TRUE(pc::write_png_rgb(path, 3, 2, rgb));
  int w = 0, h = 0;
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(pc::read_png_rgb(path, w, h, back));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(back, rgb);
  EXPECT_FALSE(pc::write_png_rgb(path, 3, 3, rgb)) << "too few bytes for the size";
  EXPECT_FALSE(pc::write_png_rgb("/nonexistent-folder/x.png", 3, 2, rgb));
  EXPECT_FALSE(pc::read_png_rgb("/nonexistent-folder/x.png", w, h, back));
  EXPECT_FALSE(pc::read_png_rgb("/etc/hostname", w, h, back));
  std::filesystem::remove(path);
}

} // namespace
