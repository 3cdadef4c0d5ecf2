// A switch looks only at the low 8 bits of a key, for the end keys as for Y and N; a number field
// compares its end keys whole. An extended key whose code is 256 + an end key's code (Ctrl-F11 is
// 128 + 137 = 265, low byte 9 like Tab; Ctrl-Up 128 + 141 = 269, low byte 13 like Enter) therefore
// ends a switch edit, leaving its own code for the main loop to drop, and is ignored in a number
// field.
#include <gtest/gtest.h>

#include <string>

#include "fields/field_editor.h"
#include "fields_fixture.h"

namespace fields_test {
namespace {

using enum FieldId;

struct WideKeyCase {
  const char* name;
  FieldId field;
  std::uint8_t scan;
  bool ends;
};
void PrintTo(const WideKeyCase& c, std::ostream* os) { *os << c.name; }

class SwitchEndKeyMatchedOnTheWholeCode : public ::testing::TestWithParam<WideKeyCase> {};

TEST_P(SwitchEndKeyMatchedOnTheWholeCode, LowByteDecidesInASwitchOnly) {
  const WideKeyCase& c = GetParam();
  start_display(Display::Vga480, "");
  draw_status_rows();
  set_draw_colour(7);
  ASSERT_TRUE(pc::push_key({0, c.scan}));
  bool ended = true;
  try {
    edit_field(c.field, 7);
  } catch (const pc::KeysExhausted&) {
    ended = false;
  }
  EXPECT_EQ(ended, c.ends);
  EXPECT_EQ(last_key, 128 + c.scan);
  EXPECT_EQ(bells(), 0);
  if (c.ends) {
    EXPECT_EQ(current_field, static_cast<int>(c.field));
    EXPECT_EQ(cells_colour(24, 68, 68), 7); // the switch is drawn again in light grey
    EXPECT_TRUE(settings.show_sun);
  }
}

const WideKeyCase WIDE_KEYS[] = {
    {"CtrlF11EndsASwitchLikeTab", ShowSun, 137, true},
    {"CtrlUpEndsASwitchLikeEnter", ShowSun, 141, true},
    {"CtrlF11IsIgnoredInANumberField", ViewDirection, 137, false},
};
INSTANTIATE_TEST_SUITE_P(WideKeys, SwitchEndKeyMatchedOnTheWholeCode,
                         ::testing::ValuesIn(WIDE_KEYS),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace fields_test
