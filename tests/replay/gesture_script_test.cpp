// {drag X1 Y1 X2 Y2} and {wheel N X Y} in the key language: a drag as its press and its release,
// a turn of the wheel as its notches and pixel, or a clear message for anything else.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/script_step.h"
#include "script/key_script.h"

namespace {

// Drags and wheel turns share one table and one parameterised test, which tells them apart by the
// start of the text. Each form is parsed between the letters a and b; accepted forms are compared
// with the row's numbers, refused ones only by the syntax their error quotes. Refused rows
// therefore leave the numbers empty.
struct GestureForm {
  const char* name;
  const char* text;
  bool valid;
  int numbers[4]; // drag: x1 y1 x2 y2; wheel: notches x y
};

void PrintTo(const GestureForm& c, std::ostream* os) { *os << c.name; }

class GestureScript : public ::testing::TestWithParam<GestureForm> {};

TEST_P(GestureScript, ParsesToItsStepsOrAMessage) {
  const GestureForm& c = GetParam();
  std::vector<pc::ScriptItem> items;
  std::string error;
  const bool parsed = replay::parse_key_script(std::string("a") + c.text + "b", items, error);
  ASSERT_EQ(parsed, c.valid) << error;
  // Worked out before the validity check, since a refused form also needs it to pick which syntax
  // the message must show.
  const bool drag = std::string(c.text).substr(0, 5) == "{drag";
  if (!c.valid) {
    EXPECT_NE(error.find(drag ? "{drag X1 Y1 X2 Y2}" : "{wheel N X Y}"), std::string::npos) << error;
    return;
  }
  if (drag) {
    // A drag takes two items, so {drag 320 210 380 150} gives four in all: a, the press at 320 *
    // CLICK_ROW + 210, the release at 380 * CLICK_ROW + 150, and b.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].kind, pc::ScriptItem::Drag);
    EXPECT_EQ(items[1].ch, 0);
    EXPECT_EQ(items[1].count, c.numbers[0] * pc::CLICK_ROW + c.numbers[1]);
    EXPECT_EQ(items[2].kind, pc::ScriptItem::Drag);
    EXPECT_EQ(items[2].ch, 1);
    EXPECT_EQ(items[2].count, c.numbers[2] * pc::CLICK_ROW + c.numbers[3]);
  } else {
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].kind, pc::ScriptItem::Wheel);
    // The notches are signed and kept apart from the pixel in count, so {wheel -2 0 479} must give
    // -2 here and 479 as the whole count.
    EXPECT_EQ(pc::wheel_notches(items[1]), c.numbers[0]);
    EXPECT_EQ(items[1].count, c.numbers[1] * pc::CLICK_ROW + c.numbers[2]);
  }
  // The letter after the form must survive, which shows that parsing resumed right behind the
  // closing brace.
  EXPECT_EQ(items.back().ch, 'b');
}

// The edges pinned here are 4095 against 4096 for a pixel, and 100 notches at most with 0 refused.
// Only the notches may carry a minus sign, and it needs a digit after it.
INSTANTIATE_TEST_SUITE_P(
    Forms, GestureScript,
    ::testing::Values(GestureForm{"drag", "{drag 320 210 380 150}", true, {320, 210, 380, 150}},
                      GestureForm{"drag_largest", "{drag 4095 4095 0 0}", true, {4095, 4095, 0, 0}},
                      GestureForm{"drag_three_numbers", "{drag 1 2 3}", false, {}},
                      GestureForm{"drag_five_numbers", "{drag 1 2 3 4 5}", false, {}},
                      GestureForm{"drag_too_far", "{drag 0 0 4096 0}", false, {}},
                      GestureForm{"drag_negative", "{drag -1 0 5 5}", false, {}},
                      GestureForm{"wheel_in", "{wheel 3 320 210}", true, {3, 320, 210}},
                      GestureForm{"wheel_out", "{wheel -2 0 479}", true, {-2, 0, 479}},
                      GestureForm{"wheel_most", "{wheel -100 4095 4095}", true, {-100, 4095, 4095}},
                      GestureForm{"wheel_too_many", "{wheel 101 1 1}", false, {}},
                      GestureForm{"wheel_none", "{wheel 0 1 1}", false, {}},
                      GestureForm{"wheel_no_pixel", "{wheel 2}", false, {}},
                      GestureForm{"wheel_negative_pixel", "{wheel 2 -1 1}", false, {}},
                      GestureForm{"wheel_lone_minus", "{wheel - 1 1}", false, {}},
                      GestureForm{"wheel_words", "{wheel up 1 1}", false, {}}),
    [](const ::testing::TestParamInfo<GestureForm>& p) { return std::string(p.param.name); });

} // namespace
