// A key or a step written in the key language reads back as the same: the shared links of the web
// page are made this way from the keys a user typed and the clicks on the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "script/key_script.h"

namespace {

struct TextCase {
  const char* name;
  pc::Key key;
  const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class KeyScriptText : public ::testing::TestWithParam<TextCase> {};

TEST_P(KeyScriptText, IsWrittenSo) {
  EXPECT_EQ(replay::key_script_text(GetParam().key), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyScriptText,
    ::testing::Values(TextCase{"letter", {'a', 0}, "a"}, TextCase{"space", {' ', 0}, " "},
                      TextCase{"open_brace", {'{', 0}, "{{"}, TextCase{"close_brace", {'}', 0}, "}"},
                      TextCase{"minus", {'-', 0}, "-"}, TextCase{"e_acute", {0x82, 0}, "\xC3\xA9"},
                      TextCase{"tab", {9, 0}, "{Tab}"}, TextCase{"enter", {13, 0}, "{Enter}"},
                      TextCase{"esc", {27, 0}, "{Esc}"}, TextCase{"backspace", {8, 0}, "{BS}"},
                      TextCase{"f1", {0, pc::scan::F1}, "{F1}"},
                      TextCase{"shift_tab", {0, pc::scan::ShiftTab}, "{S-Tab}"},
                      TextCase{"page_down", {0, pc::scan::PgDn}, "{PgDn}"},
                      TextCase{"scan_code_without_a_name", {0, 30}, ""}));

// Every character of the code page and every named extended key survives the round trip, so a
// shared link types exactly what was typed.
TEST(KeyScriptText, ReadsBackAsTheSameKey) {
  std::vector<pc::Key> keys;
  for (int ch = 1; ch < 256; ++ch) keys.push_back({static_cast<std::uint8_t>(ch), 0});
  for (const std::uint8_t scan :
       {pc::scan::ShiftTab, pc::scan::F1, pc::scan::F10, pc::scan::Home, pc::scan::Up, pc::scan::PgUp,
        pc::scan::Left, pc::scan::Right, pc::scan::End, pc::scan::Down, pc::scan::PgDn, pc::scan::Ins,
        pc::scan::Del})
    keys.push_back({0, scan});
  std::string text;
  for (const pc::Key& key : keys) text += replay::key_script_text(key);
  std::vector<pc::ScriptItem> items;
  std::string error;
  ASSERT_TRUE(replay::parse_key_script(text, items, error)) << error;
  ASSERT_EQ(items.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(items[i].kind, pc::ScriptItem::KeyPress) << i;
    EXPECT_EQ(items[i].ch, keys[i].ch) << "key " << i;
    if (keys[i].ch == 0) {
      EXPECT_EQ(items[i].scan, keys[i].scan) << "key " << i;
    }
  }
}

// Idle steps, clicks, single and double, drags and turns of the wheel, at the edges of their
// ranges.
TEST(ScriptItemText, ReadsBackAsTheSameSteps) {
  const std::string text = "{idle 1}{idle 999999999}{click 0 0}{click 4095 4095 2}{click 12 34}a{F2}"
                           "{drag 0 0 4095 4095}{drag 320 210 300 150}{wheel -100 0 4095}{wheel 100 5 6}"
                           "{wheel 1 639 479}";
  std::vector<pc::ScriptItem> items;
  std::string error;
  ASSERT_TRUE(replay::parse_key_script(text, items, error)) << error;
  std::string written;
  for (const pc::ScriptItem& item : items) written += replay::script_item_text(item);
  EXPECT_EQ(written, text);
}

} // namespace
