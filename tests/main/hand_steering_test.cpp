// The view steered by hand through the replay tool's {drag X1 Y1 X2 Y2} and {wheel N X Y}: a
// gesture gives exactly the picture and status rows of typing the values it wrote and F1; the sky
// under the pointer follows it; and a gesture first ends what is open as a key would, or is
// dropped where no key of its kind means anything.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "fields/status_rows.h"
#include "main/hand_steering.h"
#include "platform/graphics.h"
#include "shared/records.h"
#include "sky/draw.h"
#include "support/screen.h"
#include "tools/replay/replay.h"

namespace {

struct Seen {
  std::vector<std::uint8_t> visual;
  StatusRows rows;
  int focal, direction, height;
  int bells;
};

Seen run(const std::string& display, const std::string& keys) {
  const ReplayOutcome o = run_main(keys, display);
  EXPECT_EQ(o.exit_code, KEYS_RAN_OUT) << o.message;
  return {visual_pixels(),
          status_rows,
          static_cast<int>(settings.focal_length),
          static_cast<int>(settings.view_direction),
          static_cast<int>(settings.view_height),
          o.bells};
}

std::string padded(int value, std::size_t width) {
  std::string text = std::to_string(value);
  text.resize(width, ' ');
  return text;
}

// From the latitude field: focal length, view direction and view height typed over their fields,
// then F1.
std::string typed_view(int focal, int direction, int height) {
  return repeat("{Tab}", 6) + padded(focal, 5) + "{Tab}" + padded(direction, 3) + "{Tab}" +
         padded(height, 3) + "{F1}";
}

struct GestureCase {
  const char* name;
  const char* display;
  std::string start;   // driver key, intro key and the view before the gesture
  const char* gesture;
  int focal, direction, height; // what the gesture wrote
};

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class Gesture : public ::testing::TestWithParam<GestureCase> {};

TEST_P(Gesture, IsTypingItsValuesAndF1) {
  const GestureCase& c = GetParam();
  const Seen before = run(c.display, c.start);
  const Seen steered = run(c.display, c.start + c.gesture);
  EXPECT_EQ(steered.focal, c.focal);
  EXPECT_EQ(steered.direction, c.direction);
  EXPECT_EQ(steered.height, c.height);
  EXPECT_EQ(steered.bells, 0);
  EXPECT_NE(steered.visual, before.visual);
  const Seen typed = run(c.display, c.start + typed_view(steered.focal, steered.direction, steered.height));
  EXPECT_TRUE(steered.visual == typed.visual);
  EXPECT_EQ(steered.rows.row23, typed.rows.row23);
  EXPECT_EQ(steered.rows.row24, typed.rows.row24);
  EXPECT_EQ(steered.rows.row25, typed.rows.row25);
}

// The start view is 12 mm, direction 180, height 45; the latitude field is open after each F1.
INSTANTIATE_TEST_SUITE_P(
    Views, Gesture,
    ::testing::Values(
        // The pointer goes right and up: the camera turns left and down.
        GestureCase{"linear_drag", "vga", "2x{F1}", "{drag 320 210 380 150}", 12, 158, 31},
        GestureCase{"fisheye_drag", "vga", "2x" + repeat("{Tab}", 9) + "N{F1}", "{drag 320 210 380 150}",
                    12, 157, 31},
        GestureCase{"ega_two_pages_drag", "ega", "1x{F1}", "{drag 200 100 260 170}", 12, 156, 62},
        // Pulling the sky down near the zenith: the height stops at 90, and the camera faces north,
        // where the northern sky under the press then lies below the centre as the pointer does.
        GestureCase{"near_the_zenith", "vga", "2x" + repeat("{Tab}", 8) + "85 {F1}", "{drag 320 60 320 400}",
                    12, 0, 90},
        // Looking north, the pointer to the right: the direction runs past 0 into 359 and below.
        GestureCase{"across_north", "vga", "2x" + repeat("{Tab}", 7) + "5  {F1}", "{drag 300 210 420 210}",
                    12, 320, 51},
        // The horizon cannot rise above the view: the height stops at 0.
        GestureCase{"below_the_horizon", "vga", "2x" + repeat("{Tab}", 8) + "5  {F1}", "{drag 320 300 320 50}",
                    12, 180, 0},
        GestureCase{"wheel_at_the_centre", "vga", "2x{F1}", "{wheel 3 320 210}", 24, 180, 45},
        GestureCase{"wheel_off_the_centre", "vga", "2x{F1}", "{wheel 2 500 100}", 19, 204, 40},
        GestureCase{"wheel_out_fisheye", "vga", "2x" + repeat("{Tab}", 9) + "N{F1}", "{wheel -1 100 350}",
                    10, 184, 67},
        GestureCase{"shortest_focal_length", "vga", "2x{F1}", "{wheel -9 320 210}", 6, 180, 45},
        GestureCase{"longest_focal_length", "vga", "2x{F1}", "{wheel 60 320 210}", 2000, 180, 45},
        // Typed values beyond a gesture's limits are first brought to the nearest one.
        GestureCase{"height_and_focal_length_brought_in", "vga",
                    "2x" + repeat("{Tab}", 6) + "0    {Tab}400{Tab}120{F1}", "{wheel 1 320 210}", 8, 40, 90},
        GestureCase{"negative_focal_length", "vga", "2x" + repeat("{Tab}", 6) + "-50  {F1}",
                    "{drag 320 210 321 240}", 6, 179, 61}),
    [](const ::testing::TestParamInfo<GestureCase>& p) { return std::string(p.param.name); });

// The focal length by notches: a factor 1.25 rounded, at least a millimetre, within 6..2000.
TEST(Wheel, StepsTheFocalLengthByAQuarter) {
  EXPECT_EQ(focal_length_after_notches(12, 1), 15);
  EXPECT_EQ(focal_length_after_notches(12, 2), 19);
  EXPECT_EQ(focal_length_after_notches(12, -1), 10);
  EXPECT_EQ(focal_length_after_notches(6, 1), 8);   // 7.5 rounds up
  EXPECT_EQ(focal_length_after_notches(2, 1), 8);   // brought to 6 first
  EXPECT_EQ(focal_length_after_notches(7, -1), 6);
  EXPECT_EQ(focal_length_after_notches(6, -1), 6);
  EXPECT_EQ(focal_length_after_notches(1900, 1), 2000);
  EXPECT_EQ(focal_length_after_notches(2000, 5), 2000);
  EXPECT_EQ(focal_length_after_notches(50, 3), 99);
  EXPECT_EQ(focal_length_after_notches(50, -3), 26);
}

struct StarCase {
  const char* name;
  std::string start;
  int dx, dy;       // the drag from the star
  int notches;      // instead of a drag: the wheel turned over the star
  double tolerance; // pixels: half a whole degree at this focal length, and a pixel
};

void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

class StarUnderPointer : public ::testing::TestWithParam<StarCase> {};

// The brightest star not far from the centre is dragged a short way, or the wheel turned over it:
// afterwards it stands under the pointer, as nearly as whole degrees allow.
TEST_P(StarUnderPointer, FollowsAShortDragAndStaysUnderTheWheel) {
  const StarCase& c = GetParam();
  run("vga", c.start);
  int star = 0;
  for (int i = 1; i <= STAR_COUNT; ++i) {
    const ScreenStarEntry& e = ScreenStarTable[i];
    if (e.x < 200 || e.x > 440 || e.y < 100 || e.y > 320) continue;
    if (star == 0 || StarCatalogue[i].magnitude < StarCatalogue[star].magnitude) star = i;
  }
  ASSERT_NE(star, 0);
  const int x = static_cast<int>(ScreenStarTable[star].x), y = static_cast<int>(ScreenStarTable[star].y);
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  const std::string gesture =
      c.notches != 0 ? "{wheel " + std::to_string(c.notches) + " " + at + "}"
                     : "{drag " + at + " " + std::to_string(x + c.dx) + " " + std::to_string(y + c.dy) + "}";
  const Seen steered = run("vga", c.start + gesture);
  EXPECT_TRUE(steered.direction != 180 || steered.height != 45);
  const ScreenStarEntry& after = ScreenStarTable[star];
  EXPECT_LE(std::hypot(after.x - (x + c.dx), after.y - (y + c.dy)), c.tolerance)
      << "star " << star << " from " << x << "," << y << " to " << after.x << "," << after.y;
}

INSTANTIATE_TEST_SUITE_P(
    Drags, StarUnderPointer,
    ::testing::Values(StarCase{"linear_12mm", "2x{F1}", 40, -25, 0, 4},
                      StarCase{"linear_12mm_down_left", "2x{F1}", -30, 35, 0, 4},
                      StarCase{"fisheye_12mm", "2x" + repeat("{Tab}", 9) + "N{F1}", 35, 30, 0, 4},
                      StarCase{"linear_50mm", "2x" + repeat("{Tab}", 6) + "50   {F1}", 60, -45, 0, 9},
                      StarCase{"wheel_in_12mm", "2x{F1}", 0, 0, 2, 4},
                      StarCase{"wheel_out_50mm", "2x" + repeat("{Tab}", 6) + "50   {F1}", 0, 0, -2, 9}),
    [](const ::testing::TestParamInfo<StarCase>& p) { return std::string(p.param.name); });

// A latitude field that cannot close ("5-5" is no number) takes the gesture with one bell and
// stays open; the rest of the drag is dropped.
TEST(GestureFirst, FieldThatWillNotCloseStopsItWithOneBell) {
  const Seen seen = run("vga", "2x{F1}5-5{drag 320 210 380 150}{idle 20}");
  EXPECT_EQ(seen.bells, 1);
  EXPECT_EQ(seen.direction, 180);
  EXPECT_EQ(seen.height, 45);
  EXPECT_EQ(settings.latitude, 52);
  EXPECT_EQ(screen_text(23, 11, 13), "5-5");
}

// The wheel turned on over that field, or a pinch going on, is the same gesture: no more bells
// until a key is typed; once the field holds a number again the wheel works.
TEST(GestureFirst, WheelOverAFieldThatWillNotCloseRingsOnce) {
  const Seen refused = run("vga", "2x{F1}5-5{wheel 1 320 210}{wheel 1 320 210}{wheel 2 300 200}{idle 5}");
  EXPECT_EQ(refused.bells, 1);
  EXPECT_EQ(refused.focal, 12);
  const Seen mended = run("vga", "2x{F1}5-5{wheel 1 320 210}{wheel 1 320 210}{BS}{BS}{BS}52 {wheel 1 320 210}");
  EXPECT_EQ(mended.bells, 1);
  EXPECT_EQ(mended.focal, 15);
}

// A field that closes takes its typed value first, and the gesture starts from it.
TEST(GestureFirst, OpenFieldClosesWithItsValue) {
  const Seen seen = run("vga", "2x{F1}" + repeat("{Tab}", 8) + "30 {wheel 1 320 210}");
  EXPECT_EQ(seen.height, 30);
  EXPECT_EQ(seen.focal, 15);
  EXPECT_TRUE(seen.visual == run("vga", "2x{F1}" + typed_view(15, 180, 30)).visual);
}

// While a constellation is lit the gesture first does what Esc does.
TEST(GestureFirst, LitConstellationGoesAsWithEsc) {
  const Seen steered = run("vga", "2x{F1}{F2}{wheel 1 320 210}");
  EXPECT_EQ(steered.focal, 15);
  EXPECT_TRUE(steered.visual == run("vga", "2x{F1}{F2}{Esc}" + typed_view(15, 180, 45)).visual);
  const Seen panel = run("vga", "2x{F1}{F2}{F4}{wheel 1 320 210}");
  EXPECT_TRUE(panel.visual == steered.visual);
}

// While the rows are hidden, and on the text screens, a gesture is dropped.
TEST(GestureDropped, WhileTheRowsAreHidden) {
  const Seen seen = run("vga", "2x{F1}{Del}{drag 320 210 380 150}{wheel 2 320 210}{Ins}");
  EXPECT_EQ(seen.direction, 180);
  EXPECT_EQ(seen.focal, 12);
  EXPECT_TRUE(seen.visual == run("vga", "2x{F1}{Del}{Ins}").visual);
}

TEST(GestureDropped, OnTheTextScreens) {
  const Seen seen = run("vga", "2{wheel 2 320 210}{drag 320 210 380 150}x{F1}");
  EXPECT_EQ(seen.focal, 12);
  EXPECT_TRUE(seen.visual == run("vga", "2x{F1}").visual);
}

// During automatic stepping a drag ends the run like a key and does nothing else: the run shows
// the same pages as with a key there, the view stays, and the latitude field is next.
TEST(GestureEndsARun, LikeAKeyAndNothingElse) {
  const std::string start = "1x" + repeat("{Tab}", 12) + "Y{F1}{idle 3}";
  const Seen dragged = run("ega", start + "{drag 100 100 200 150}{idle 50}40{Tab}");
  EXPECT_EQ(geometry.page_counter, 4);
  EXPECT_EQ(dragged.direction, 180);
  EXPECT_EQ(dragged.height, 45);
  EXPECT_EQ(settings.latitude, 40);
  EXPECT_TRUE(dragged.visual == run("ega", start + "q{idle 50}40{Tab}").visual);
}

} // namespace
