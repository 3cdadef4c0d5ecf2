// The picture's place in a drawable and the even enlargement of a mode's pixels by whole factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/picture_scale.h"

namespace {

struct ScaleCase {
  const char* name;
  int drawable_w, drawable_h, width, height;
  pc::PictureRect picture;
  int factor_x, factor_y;
  bool linear;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class Scaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scaling, LargestFourToThreeAreaWholeFactorsFirst) {
  const ScaleCase& c = GetParam();
  const pc::PictureScaling s = pc::picture_scaling(c.drawable_w, c.drawable_h, c.width, c.height);
  EXPECT_EQ(s.picture.x, c.picture.x);
  EXPECT_EQ(s.picture.y, c.picture.y);
  EXPECT_EQ(s.picture.w, c.picture.w);
  EXPECT_EQ(s.picture.h, c.picture.h);
  EXPECT_EQ(s.factor_x, c.factor_x);
  EXPECT_EQ(s.factor_y, c.factor_y);
  EXPECT_EQ(s.image_w, c.width * c.factor_x);
  EXPECT_EQ(s.image_h, c.height * c.factor_y);
  EXPECT_EQ(s.linear, c.linear);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Scaling,
    ::testing::Values(
        // Whole multiples: the display repeats the pixels, nothing is filtered.
        ScaleCase{"vga_one_to_one", 640, 480, 640, 480, {0, 0, 640, 480}, 1, 1, false},
        ScaleCase{"vga_doubled", 1280, 960, 640, 480, {0, 0, 1280, 960}, 1, 1, false},
        ScaleCase{"vga_hidpi", 2560, 1920, 640, 480, {0, 0, 2560, 1920}, 1, 1, false},
        ScaleCase{"cga_whole_only_at_five_by_twelve", 3200, 2400, 640, 200, {0, 0, 3200, 2400}, 1, 1, false},
        // EGA in the first window: two lines a row, then filtered to 960.
        ScaleCase{"ega_1280x960", 1280, 960, 640, 350, {0, 0, 1280, 960}, 2, 2, true},
        ScaleCase{"ega_640x480", 640, 480, 640, 350, {0, 0, 640, 480}, 1, 1, true},
        ScaleCase{"cga_1280x960", 1280, 960, 640, 200, {0, 0, 1280, 960}, 2, 4, true},
        ScaleCase{"hercules_1280x960", 1280, 960, 720, 348, {0, 0, 1280, 960}, 1, 2, true},
        ScaleCase{"text_1280x960", 1280, 960, 640, 400, {0, 0, 1280, 960}, 2, 2, true},
        // A wide full screen: letterboxed at the sides; VGA at 2.25 is filtered too.
        ScaleCase{"vga_full_hd", 1920, 1080, 640, 480, {240, 0, 1440, 1080}, 2, 2, true},
        ScaleCase{"ega_full_hd", 1920, 1080, 640, 350, {240, 0, 1440, 1080}, 2, 3, true},
        // A tall narrow window: letterboxed above and below.
        ScaleCase{"tall", 700, 1000, 640, 480, {0, 237, 700, 525}, 1, 1, true},
        ScaleCase{"cga_tall", 640, 600, 640, 200, {0, 60, 640, 480}, 1, 2, true},
        // Smaller than the mode: made smaller with filtering.
        ScaleCase{"smaller", 400, 300, 640, 480, {0, 0, 400, 300}, 1, 1, true},
        // Nothing to draw into.
        ScaleCase{"empty", 0, 0, 640, 480, {0, 0, 0, 0}, 1, 1, false},
        ScaleCase{"one_pixel", 1, 1, 640, 350, {0, 0, 1, 0}, 1, 1, true}),
    [](const ::testing::TestParamInfo<ScaleCase>& p) { return std::string(p.param.name); });

// Palette entry i is grey level 4 i (15 is white); pixels are shown as the entry's hex digit, '#' untouched.
std::vector<pc::RGB63> grey_palette() {
  std::vector<pc::RGB63> palette(16);
  for (int i = 0; i < 16; ++i) {
    const auto v = static_cast<std::uint8_t>(4 * i);
    palette[static_cast<std::size_t>(i)] = {v, v, v};
  }
  palette[15] = {63, 63, 63};
  return palette;
}

std::string grid_of(const std::vector<std::uint32_t>& pixels, int w, int h, const std::vector<pc::RGB63>& palette) {
  std::string out;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * w + x];
      char c = '?';
      if (p == 0xDEADBEEFu) c = '#';
      for (int i = 0; i < 16; ++i)
        if (p == pc::argb_of(palette[static_cast<std::size_t>(i)])) c = "0123456789abcdef"[i];
      out += c;
    }
    out += '\n';
  }
  return out;
}

// Pixel rule, by hand on a 10 x 10 area: three by two pixels, three times across and four times
// down; bytes count by their low four bits.
TEST(Enlarge, EachPixelRepeatedByTheFactorsAndNothingBeyond) {
  const auto palette = grey_palette();
  const std::uint8_t page[6] = {1, 2, 3, 4, 0, 0xFF};
  std::vector<std::uint32_t> out(100, 0xDEADBEEFu);
  pc::enlarge_indexed(page, 3, 2, palette.data(), 3, 4, false, out.data(), 10);
  EXPECT_EQ(grid_of(out, 10, 10, palette),
            "111222333#\n"
            "111222333#\n"
            "111222333#\n"
            "111222333#\n"
            "444000fff#\n"
            "444000fff#\n"
            "444000fff#\n"
            "444000fff#\n"
            "##########\n"
            "##########\n");
}

TEST(Enlarge, ArgbSourceWithItsPitchAndTheInvertedBell) {
  const auto palette = grey_palette();
  // Two by two pixels in rows of three (the third is never read).
  const std::uint32_t in[6] = {pc::argb_of(palette[1]), pc::argb_of(palette[2]), 0x12345678u,
                               pc::argb_of(palette[0]), pc::argb_of(palette[15]), 0x12345678u};
  std::vector<std::uint32_t> out(100, 0xDEADBEEFu);
  pc::enlarge_argb(in, 2, 2, 3, 2, 1, false, out.data(), 10);
  EXPECT_EQ(grid_of(out, 10, 3, palette), "1122######\n00ff######\n##########\n");

  std::vector<std::uint32_t> inverted(100, 0xDEADBEEFu);
  pc::enlarge_argb(in, 2, 2, 3, 1, 1, true, inverted.data(), 10);
  EXPECT_EQ(inverted[0], pc::argb_of(palette[1], true));
  EXPECT_EQ(inverted[10], 0xFFFFFFFFu); // black shows white
  EXPECT_EQ(inverted[11], 0xFF000000u); // white shows black
  EXPECT_EQ(inverted[2], 0xDEADBEEFu);
}

TEST(Enlarge, PaletteLevelsAsTheScreenshotsHaveThem) {
  EXPECT_EQ(pc::argb_of({63, 32, 0}), 0xFFFF8200u);
  EXPECT_EQ(pc::argb_of({21, 42, 63}), 0xFF55AAFFu);
  EXPECT_EQ(pc::argb_of({0, 0, 0}, true), 0xFFFFFFFFu);
}

// Pixel rule, by hand: two by two pixels (black, white / white, black) repeated twice each way
// and filtered to 5 x 5: each pixel keeps two whole columns and rows, with one soft line between.
TEST(SharpBilinear, TwoPixelsEachWayWithOneSoftLineBetween) {
  const auto palette = grey_palette();
  const std::uint8_t page[4] = {0, 15, 15, 0};
  const pc::PictureScaling s{{0, 0, 5, 5}, 2, 2, 4, 4, true};
  std::vector<std::uint32_t> out(35, 0xDEADBEEFu); // rows of 7
  pc::sharp_bilinear_indexed(page, 2, 2, palette.data(), s, false, out.data(), 7);
  std::string grey;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      const std::uint32_t p = out[static_cast<std::size_t>(y) * 7 + x];
      grey += p == 0xDEADBEEFu ? std::string("#") : std::to_string(p & 0xFF);
      grey += ' ';
    }
    grey += '\n';
  }
  EXPECT_EQ(grey,
            "0 0 127 255 255 # # \n"
            "0 0 127 255 255 # # \n"
            "127 127 127 127 127 # # \n"
            "255 255 127 0 0 # # \n"
            "255 255 127 0 0 # # \n");
  pc::sharp_bilinear_indexed(page, 2, 2, palette.data(), s, true, out.data(), 7);
  EXPECT_EQ(out[0], 0xFFFFFFFFu); // the bell's inverted picture
  EXPECT_EQ(out[3], 0xFF000000u);
}

// EGA in the 1280 x 960 window: across, every column is a mode pixel twice (2 is whole); down,
// every mode row keeps whole lines of its own, and between two rows lies one soft edge: the width
// of one repeated line (960 / 700 of an output line), so at most two blended lines.
TEST(SharpBilinear, EgaInTheFirstWindowHasEvenPixels) {
  const int width = 640, height = 350;
  std::vector<std::uint8_t> page(static_cast<std::size_t>(width) * height);
  std::uint32_t seed = 7;
  for (std::uint8_t& p : page) {
    seed = seed * 1103515245u + 12345u;
    p = static_cast<std::uint8_t>((seed >> 16) & 15);
  }
  const auto palette = grey_palette();
  const pc::PictureScaling s = pc::picture_scaling(1280, 960, width, height);
  std::vector<std::uint32_t> out(1280u * 960u);
  pc::sharp_bilinear_indexed(page.data(), width, height, palette.data(), s, false, out.data(), 1280);
  // Which mode row each output line shows whole, or -1 for a blended line.
  std::vector<int> shows;
  for (int y = 0; y < 960; ++y) {
    int found = -1;
    for (int r = std::max(0, y * height / 960 - 1); r <= std::min(height - 1, y * height / 960 + 1) && found < 0; ++r) {
      bool same = true;
      for (int x = 0; x < 1280 && same; ++x)
        same = out[static_cast<std::size_t>(y) * 1280 + x] ==
               pc::argb_of(palette[page[static_cast<std::size_t>(r) * width + x / 2]]);
      if (same) found = r;
    }
    shows.push_back(found);
  }
  int last_row = -1, blended_run = 0;
  for (int y = 0; y < 960; ++y) {
    if (shows[static_cast<std::size_t>(y)] < 0) {
      ++blended_run;
      EXPECT_LE(blended_run, 2) << "line " << y;
      continue;
    }
    blended_run = 0;
    EXPECT_TRUE(shows[static_cast<std::size_t>(y)] == last_row || shows[static_cast<std::size_t>(y)] == last_row + 1)
        << "line " << y;
    last_row = shows[static_cast<std::size_t>(y)];
  }
  EXPECT_EQ(last_row, height - 1);
}

struct ClickCase {
  const char* name;
  std::int64_t x, y;
  bool on_picture;
  int mode_x, mode_y;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class PicturePixel : public ::testing::TestWithParam<ClickCase> {};

// EGA 640 x 350 on the picture of a 1920 x 1080 full screen: 1440 x 1080 from x 240.
TEST_P(PicturePixel, DrawablePixelToModePixel) {
  const ClickCase& c = GetParam();
  const pc::PictureRect picture{240, 0, 1440, 1080};
  int x = -1, y = -1;
  EXPECT_EQ(pc::picture_pixel(picture, 640, 350, c.x, c.y, x, y), c.on_picture);
  if (c.on_picture) {
    EXPECT_EQ(x, c.mode_x);
    EXPECT_EQ(y, c.mode_y);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Points, PicturePixel,
    ::testing::Values(ClickCase{"top_left", 240, 0, true, 0, 0},
                      ClickCase{"bottom_right", 1679, 1079, true, 639, 349},
                      ClickCase{"within_the_first_pixel", 242, 3, true, 0, 0},
                      ClickCase{"second_column_starts_at_2_25", 243, 4, true, 1, 1},
                      ClickCase{"middle", 960, 540, true, 320, 175},
                      ClickCase{"left_border", 239, 500, false, 0, 0},
                      ClickCase{"right_border", 1680, 500, false, 0, 0},
                      ClickCase{"below", 300, 1080, false, 0, 0},
                      ClickCase{"far_away", -5000000000LL, 3, false, 0, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& p) { return std::string(p.param.name); });

TEST(PicturePixel, NoPictureNoPixel) {
  int x = 0, y = 0;
  EXPECT_FALSE(pc::picture_pixel({0, 0, 0, 0}, 640, 350, 0, 0, x, y));
  EXPECT_FALSE(pc::picture_pixel({0, 0, 640, 480}, 0, 350, 0, 0, x, y));
}

} // namespace
