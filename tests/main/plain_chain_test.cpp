// The drawing pass's shortcuts (the prepared camera, the status rows put back from their
// rendering, text in one pass of glyphs) against the plain chain, to the pixel: random settings on
// every display, both lens models, zero and negative focal lengths, far years and views over the
// zenith, with the row buffers changing between drawings; and the rows' rendering in every colour
// on both pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "astro/astro.h"
#include "fields/status_rows.h"
#include "shared/drawing.h"
#include "shared/records.h"
#include "sky/catalogue.h"
#include "sky/draw.h"
#include "support/displays.h"
#include "support/screen.h"

namespace {

// Everything a drawing leaves behind that the user or the next step can see.
struct DrawingResult {
  std::vector<std::uint8_t> page0, page1;
  std::vector<ScreenStarEntry> stars;
  DrawnObjects objects;
  std::int32_t page_counter;
  int visual_page, active_page, x, y, colour;
};

DrawingResult result_now() {
  const pc::GraphicsView v = pc::graphics_view();
  const std::size_t size = static_cast<std::size_t>(v.width) * v.height;
  DrawingResult r{};
  r.page0.assign(v.page[0], v.page[0] + size);
  if (v.page[1]) r.page1.assign(v.page[1], v.page[1] + size);
  r.stars.assign(ScreenStarTable + 1, ScreenStarTable + STAR_COUNT + 1);
  r.objects = drawn_objects;
  r.page_counter = geometry.page_counter;
  r.visual_page = v.visual_page;
  r.active_page = v.active_page;
  r.x = pc::getx();
  r.y = pc::gety();
  r.colour = pc::getcolor();
  return r;
}

void expect_same(const DrawingResult& fast, const DrawingResult& plain, const std::string& what) {
  ASSERT_TRUE(fast.page0 == plain.page0) << what << ": page 0";
  ASSERT_TRUE(fast.page1 == plain.page1) << what << ": page 1";
  for (int i = 0; i < STAR_COUNT; ++i) {
    ASSERT_EQ(fast.stars[i].x, plain.stars[i].x) << what << ": star " << i + 1;
    ASSERT_EQ(fast.stars[i].y, plain.stars[i].y) << what << ": star " << i + 1;
    ASSERT_EQ(fast.stars[i].constellation, plain.stars[i].constellation) << what;
  }
  const auto same_object = [&](const DrawnObject& a, const DrawnObject& b) {
    EXPECT_EQ(a.drawn, b.drawn) << what;
    if (a.drawn) {
      EXPECT_EQ(a.x, b.x) << what;
      EXPECT_EQ(a.y, b.y) << what;
    }
  };
  same_object(fast.objects.sun, plain.objects.sun);
  for (int k = 1; k <= 8; ++k) same_object(fast.objects.planets[k], plain.objects.planets[k]);
  EXPECT_EQ(fast.page_counter, plain.page_counter) << what;
  EXPECT_EQ(fast.visual_page, plain.visual_page) << what;
  EXPECT_EQ(fast.active_page, plain.active_page) << what;
  EXPECT_EQ(fast.x, plain.x) << what;
  EXPECT_EQ(fast.y, plain.y) << what;
  EXPECT_EQ(fast.colour, plain.colour) << what;
}

// Random settings of every kind the fields accept, far years and odd lenses included.
std::string randomise_settings(std::mt19937_64& random) {
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const double lenses[] = {12, 0, -12, -50, 50, 1, 135, 1000, 99999, -99999, 24, 7};
  static const std::int32_t far_years[] = {-9999, 99999, -4713, 1582, 0};
  settings.latitude = static_cast<std::int16_t>(pick(-90, 90));
  settings.latitude_rad = deg_to_rad(settings.latitude);
  settings.year = pick(0, 3) == 0 ? far_years[pick(0, 4)] : pick(-9999, 99999);
  settings.month = static_cast<std::int16_t>(pick(1, 12));
  settings.day = static_cast<std::int16_t>(pick(1, 28));
  settings.hour = static_cast<std::int16_t>(pick(0, 23));
  settings.minute = static_cast<std::int16_t>(pick(0, 59));
  settings.focal_length = pick(0, 2) == 0 ? lenses[pick(0, 11)] : pick(-300, 300);
  settings.view_direction = pick(0, 359);
  settings.view_height = pick(-90, 180);
  settings.view_height_rad = deg_to_rad(settings.view_height);
  settings.linear_projection = pick(0, 1) == 1;
  settings.show_sun = pick(0, 1) == 1;
  settings.show_planets = pick(0, 1) == 1;
  return "lat " + std::to_string(settings.latitude) + " year " + std::to_string(settings.year) +
         " f " + std::to_string(settings.focal_length) + " dir " +
         std::to_string(settings.view_direction) + " h " + std::to_string(settings.view_height) +
         (settings.linear_projection ? " linear" : " fish-eye");
}

// The row buffers change as the field editors and the stepping change them.
void change_rows(std::mt19937_64& random) {
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  if (pick(0, 1) == 1) refresh_date_time_fields();
  if (pick(0, 3) == 0) status_rows.row24[58] = status_rows.row24[58] == 'Y' ? 'N' : 'Y';
  if (pick(0, 3) == 0) status_rows.row25[static_cast<std::size_t>(pick(0, 79))] = 'X';
}

class PlainChain : public testing::TestWithParam<Display> {
protected:
  void SetUp() override {
    ASSERT_EQ(run_main(std::string(GetParam().driver_key) + "x", GetParam().adapter).exit_code,
              KEYS_RAN_OUT);
  }
};

TEST_P(PlainChain, DrawsTheSamePicturesAndStarTables) {
  std::mt19937_64 random(2300 + std::string(GetParam().name).size());
  for (int i = 0; i < 60; ++i) {
    const std::string what = randomise_settings(random);
    change_rows(random);
    const std::int32_t counter = geometry.page_counter;
    draw_sky();
    const DrawingResult fast = result_now();
    geometry.page_counter = counter;
    pc::setvisualpage(counter & 1);
    draw_sky_by_plain_chain();
    expect_same(fast, result_now(), what);
    if (HasFatalFailure()) return;
  }
}

// The rows' band, put back from its rendering, against the rows drawn cell by cell: in the text
// colour, the hidden rows' black and the open field's green, on both pages, with a changed buffer.
TEST_P(PlainChain, RowsPutBackAsDrawnInEveryColourOnBothPages) {
  if (pc::graphics_view().pages < 2) GTEST_SKIP() << "the rows are redrawn on two-page displays";
  for (const int colour : {7, 0, 2, 7, 15})
    for (const int page : {0, 1, 0}) {
      if (colour == 2 && page == 1) status_rows.row23[12] = '7';
      pc::setactivepage(page);
      pc::setviewport(0, 0, geometry.screen_width - 1, geometry.screen_height - 1, true);
      pc::cleardevice();
      set_draw_colour(colour);
      redraw_status_rows_on_cleared_page();
      const DrawingResult kept = result_now();
      pc::cleardevice();
      set_draw_colour(colour);
      redraw_status_rows_cell_by_cell();
      expect_same(kept, result_now(), "colour " + std::to_string(colour));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, PlainChain,
    testing::Values(EGA350, VGA480, VGA350, VGA200, EGA200, HERC348, CGA200),
    [](const testing::TestParamInfo<Display>& p) { return std::string(p.param.name); });

} // namespace
