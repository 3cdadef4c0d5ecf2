// {click X Y} and {click X Y 2} in the key language: a pixel and a single or double click, or a
// clear message for anything else.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/backends/headless.h"
#include "script/key_script.h"

namespace {

struct ClickCase {
  const char* name;
  const char* text;
  bool valid;
  int x, y, clicks;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickScript : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickScript, ParsesToOneClickOrAMessage) {
  const ClickCase& c = GetParam();
  std::vector<pc::ScriptItem> items;
  std::string error;
  const bool parsed = replay::parse_key_script(std::string("a") + c.text + "b", items, error);
  ASSERT_EQ(parsed, c.valid) << error;
  if (!c.valid) {
    EXPECT_NE(error.find("{click X Y}"), std::string::npos) << error;
    return;
  }
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].kind, pc::ScriptItem::Click);
  EXPECT_EQ(items[1].count / pc::CLICK_ROW, c.x);
  EXPECT_EQ(items[1].count % pc::CLICK_ROW, c.y);
  EXPECT_EQ(items[1].ch, c.clicks);
  EXPECT_EQ(items[2].ch, 'b');
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ClickScript,
    ::testing::Values(ClickCase{"single", "{click 390 150}", true, 390, 150, 1},
                      ClickCase{"double", "{click 0 0 2}", true, 0, 0, 2},
                      ClickCase{"named_single", "{click 719 347 1}", true, 719, 347, 1},
                      ClickCase{"largest", "{click 4095 4095}", true, 4095, 4095, 1},
                      ClickCase{"x_too_large", "{click 4096 0}", false, 0, 0, 0},
                      ClickCase{"one_number", "{click 12}", false, 0, 0, 0},
                      ClickCase{"triple", "{click 1 2 3}", false, 0, 0, 0},
                      ClickCase{"four_numbers", "{click 1 2 1 1}", false, 0, 0, 0},
                      ClickCase{"negative", "{click -1 5}", false, 0, 0, 0},
                      ClickCase{"words", "{click here}", false, 0, 0, 0},
                      ClickCase{"two_blanks", "{click 1  2}", false, 0, 0, 0},
                      ClickCase{"nothing", "{click }", false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& p) { return std::string(p.param.name); });

} // namespace
