// The mouse's walk of the cursor through the replay tool's {click X Y}: the same steps, limits and
// screen as the arrow keys that bring the cursor there; a typed key ends it, a field that will
// not close and the row-hiding pause drop it, a double click lights the constellation up, and a
// click during automatic stepping ends the run like a key.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "main/loop.h"
#include "platform/graphics.h"
#include "shared/records.h"
#include "support/screen.h"
#include "tools/replay/replay.h"

namespace {

struct Screen {
  std::vector<std::uint8_t> visual;
  std::int16_t x, y;
};

// The program from the driver key to the end of the keys; the page on view and the cursor box.
Screen run(const std::string& display, const std::string& keys, ReplayOutcome* outcome = nullptr) {
  const ReplayOutcome o = run_main(keys, display);
  EXPECT_EQ(o.exit_code, KEYS_RAN_OUT) << o.message;
  if (outcome) *outcome = o;
  return {visual_pixels(), cursor.x, cursor.y};
}

struct WalkCase {
  const char* name;
  const char* display;
  const char* start; // driver key, intro key and what comes before the click
  const char* click;
  std::string keys;  // the arrow keys the walk is
  std::int16_t x, y; // where the box ends
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class Walk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walk, IsTheArrowKeysThatBringTheCursorThere) {
  const WalkCase& c = GetParam();
  const Screen walked = run(c.display, std::string(c.start) + c.click + "{idle 200}");
  EXPECT_EQ(walked.x, c.x);
  EXPECT_EQ(walked.y, c.y);
  const Screen typed = run(c.display, std::string(c.start) + c.keys);
  EXPECT_EQ(typed.x, c.x);
  EXPECT_EQ(typed.y, c.y);
  EXPECT_TRUE(walked.visual == typed.visual);
}

// After a drawing the box stands at (317, 208) on VGA, its cross centre at (320, 211); on EGA at
// (317, 152), 5 lines high, the centre at (320, 154).
INSTANTIATE_TEST_SUITE_P(
    Clicks, Walk,
    ::testing::Values(
        WalkCase{"up_and_right_on_vga", "vga", "2x{F1}", "{click 390 150}",
                 repeat("{Right}", 10) + repeat("{Up}", 9), 387, 145},
        // Into the corner: the steps stop at the limits, as the keys do.
        WalkCase{"into_the_top_left_corner", "vga", "2x{F1}", "{click 0 0}",
                 repeat("{Left}", 46) + repeat("{Up}", 30), 2, 5},
        WalkCase{"down_and_left_on_ega", "ega", "1x{F1}", "{click 100 280}",
                 repeat("{Left}", 31) + repeat("{Down}", 25), 100, 277},
        // From the corner, a click beyond the limit on one axis: the other axis still goes on.
        WalkCase{"beyond_the_limit_across_still_goes_down", "vga", "2x{F1}{click 0 0}{idle 200}",
                 "{click 0 400}", repeat("{Left}", 46) + repeat("{Up}", 30) + repeat("{Down}", 56), 2, 397},
        WalkCase{"beyond_the_limit_down_still_goes_across", "vga", "2x{F1}{click 0 0}{idle 200}",
                 "{click 300 0}", repeat("{Left}", 46) + repeat("{Up}", 30) + repeat("{Right}", 42), 296, 5},
        // Within half a step of the cross: no step at all, no cross drawn.
        WalkCase{"on_the_cross", "vga", "2x{F1}", "{click 322 213}", "", 317, 208}),
    [](const ::testing::TestParamInfo<WalkCase>& p) { return std::string(p.param.name); });

// A double click: the walk, then F2 lights up the nearest constellation.
TEST(WalkEnds, DoubleClickLightsUpTheConstellation) {
  const Screen walked = run("vga", "2x{F1}{click 390 150 2}{idle 200}");
  const Screen typed = run("vga", "2x{F1}" + repeat("{Right}", 10) + repeat("{Up}", 9) + "{F2}");
  EXPECT_EQ(walked.x, 387);
  EXPECT_TRUE(walked.visual == typed.visual);
  EXPECT_NE(walked.visual, run("vga", "2x{F1}" + repeat("{Right}", 10) + repeat("{Up}", 9)).visual);
}

// A key typed while the walk goes on ends it: here after four steps (the key is seen at the
// fifth test for input, the idle steps finding none before it).
TEST(WalkEnds, TypedKeyEndsTheRest) {
  const Screen walked = run("vga", "2x{F1}{click 390 150}{idle 3}x");
  EXPECT_EQ(walked.x, 317 + 4 * 7);
  EXPECT_EQ(walked.y, 208);
  EXPECT_TRUE(walked.visual == run("vga", "2x{F1}" + repeat("{Right}", 4) + "x").visual);
}

// A latitude field that cannot close ("5-5" is no number) takes the first arrow with a bell and
// stays open: the walk is dropped there, with one bell, and the cursor does not move.
TEST(WalkEnds, FieldThatWillNotCloseDropsTheWalk) {
  ReplayOutcome outcome{};
  const Screen walked = run("vga", "2x5-5{click 390 150}{idle 50}", &outcome);
  EXPECT_EQ(outcome.bells, 1);
  EXPECT_EQ(walked.x, 317);
  EXPECT_EQ(walked.y, 208);
  EXPECT_EQ(settings.latitude, 52);
}

// During automatic stepping a click ends the run like a key: it is taken, with no walk after it.
TEST(WalkEnds, ClickEndsAStepRunLikeAKey) {
  ReplayOutcome outcome{};
  const Screen after =
      run("ega", "1x" + repeat("{Tab}", 12) + "Y{F1}{idle 3}{click 100 100}{idle 50}40{Tab}", &outcome);
  EXPECT_EQ(geometry.page_counter, 4);
  EXPECT_EQ(settings.latitude, 40);
  EXPECT_EQ(after.x, 317);
  EXPECT_EQ(after.y, 152);
}

} // namespace
