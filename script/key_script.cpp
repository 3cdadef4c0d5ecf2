// The key-script language.
#include "script/key_script.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "texts/catalogue.h"

namespace replay {

namespace {

using pc::ScriptItem;
namespace scan = pc::scan;

struct KeyName {
  std::string_view name;
  std::uint8_t ch, scan;
};

constexpr KeyName KEY_NAMES[] = {
    {"F1", 0, scan::F1},     {"F2", 0, scan::F2},     {"F3", 0, scan::F3},
    {"F4", 0, scan::F4},     {"F5", 0, scan::F5},     {"F6", 0, scan::F6},
    {"F7", 0, scan::F7},     {"F8", 0, scan::F8},     {"F9", 0, scan::F9},
    {"F10", 0, scan::F10},   {"Tab", 9, 0},           {"S-Tab", 0, scan::ShiftTab},
    {"Enter", 13, 0},        {"Esc", 27, 0},          {"BS", 8, 0},
    {"Space", 32, 0},        {"Up", 0, scan::Up},     {"Down", 0, scan::Down},
    {"Left", 0, scan::Left}, {"Right", 0, scan::Right}, {"Home", 0, scan::Home},
    {"End", 0, scan::End},   {"PgUp", 0, scan::PgUp}, {"PgDn", 0, scan::PgDn},
    {"Ins", 0, scan::Ins},   {"Del", 0, scan::Del},
};

constexpr std::size_t MAX_SNAP_NAME = 100;
// A count has at most nine digits: up to 999999999.
constexpr std::size_t MAX_COUNT_DIGITS = 9;

// The part of the script in braces as a message repeats it.
std::string braced(std::string_view inside) { return "{" + pc::shown_input(inside) + "}"; }

ScriptItem script_item(ScriptItem::Kind kind) {
  ScriptItem item{};
  item.kind = kind;
  return item;
}

bool parse_count(std::string_view text, int& count) {
  if (text.empty() || text.size() > MAX_COUNT_DIGITS) return false;
  count = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return false;
    count = count * 10 + (ch - '0');
  }
  return true;
}

// Up to `most` numbers parted by single blanks, each 0..999999999 or, where `signed_first` allows,
// the first with a minus; how many were found, or -1 when the text is not such a list.
int parse_numbers(std::string_view text, int* numbers, int most, bool signed_first = false) {
  int found = 0;
  while (!text.empty() && found < most) {
    const std::size_t end = std::min(text.find(' '), text.size());
    std::string_view number = text.substr(0, end);
    const bool negative = signed_first && found == 0 && !number.empty() && number[0] == '-';
    if (negative) number.remove_prefix(1);
    if (!parse_count(number, numbers[found])) return -1;
    if (negative) numbers[found] = -numbers[found];
    ++found;
    text.remove_prefix(end == text.size() ? end : end + 1);
  }
  return text.empty() ? found : -1;
}

bool on_page(int x, int y) { return x < pc::CLICK_ROW && y < pc::CLICK_ROW; }

// "X Y" or "X Y 2": a pixel of the page (each below CLICK_ROW) and a double click.
bool parse_click(std::string_view text, ScriptItem& item) {
  int numbers[3] = {0, 0, 1};
  const int found = parse_numbers(text, numbers, 3);
  if (found < 2 || !on_page(numbers[0], numbers[1]) || numbers[2] < 1 || numbers[2] > 2) return false;
  item.count = pc::pixel_place(numbers[0], numbers[1]);
  item.ch = static_cast<std::uint8_t>(numbers[2]);
  return true;
}

// "X1 Y1 X2 Y2": the press and the release of a drag, pixels of the page.
bool parse_drag(std::string_view text, ScriptItem& press, ScriptItem& release) {
  int n[4] = {};
  if (parse_numbers(text, n, 4) != 4 || !on_page(n[0], n[1]) || !on_page(n[2], n[3])) return false;
  press.count = pc::pixel_place(n[0], n[1]);
  press.ch = 0;
  release.count = pc::pixel_place(n[2], n[3]);
  release.ch = 1;
  return true;
}

// "N X Y": notches of the wheel (-100..100, not 0) at a pixel of the page.
bool parse_wheel(std::string_view text, ScriptItem& item) {
  int n[3] = {};
  if (parse_numbers(text, n, 3, true) != 3 || n[0] == 0 || n[0] < -pc::MOST_WHEEL_NOTCHES ||
      n[0] > pc::MOST_WHEEL_NOTCHES || !on_page(n[1], n[2]))
    return false;
  item.ch = pc::wheel_byte(n[0]);
  item.count = pc::pixel_place(n[1], n[2]);
  return true;
}

// Snapshot names become file names in the output folder: letters, digits, "_", "-" and ".", not
// starting with a dot.
bool valid_snap_name(std::string_view name) {
  if (name.empty() || name.size() > MAX_SNAP_NAME || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '-' || ch == '.';
  });
}

// Where the parsed steps go: only counted (the first pass, which also checks the whole script),
// or kept, into a vector made exactly large enough by the first pass.
struct ItemSink {
  std::vector<ScriptItem>* items = nullptr; // null: count only
  std::vector<std::string>* snap_names = nullptr;
  std::size_t item_count = 0;
  std::size_t snap_count = 0;

  void add(const ScriptItem& item) {
    ++item_count;
    if (items) items->push_back(item);
  }
  // False when the snapshot's place no longer fits the item.
  bool add_snap(std::string_view name) {
    if (snap_count >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    ScriptItem item = script_item(ScriptItem::Snap);
    item.count = static_cast<int>(snap_count++);
    add(item);
    if (snap_names) snap_names->emplace_back(name);
    return true;
  }
};

bool parse_braced(std::string_view inside, ItemSink& sink, std::string& error) {
  for (const KeyName& k : KEY_NAMES)
    if (inside == k.name) {
      ScriptItem item = script_item(ScriptItem::KeyPress);
      item.ch = k.ch;
      item.scan = k.scan;
      sink.add(item);
      return true;
    }
  if (inside.substr(0, 5) == "idle ") {
    ScriptItem item = script_item(ScriptItem::Idle);
    if (!parse_count(inside.substr(5), item.count)) {
      error = message_with(Text::key_script_idle, {braced(inside), std::string(MAX_COUNT_DIGITS, '9')});
      return false;
    }
    if (item.count > 0) sink.add(item);
    return true;
  }
  if (inside.substr(0, 6) == "click ") {
    ScriptItem item = script_item(ScriptItem::Click);
    if (!parse_click(inside.substr(6), item)) {
      error = message_with(Text::key_script_click, {braced(inside), std::to_string(pc::CLICK_ROW - 1)});
      return false;
    }
    sink.add(item);
    return true;
  }
  if (inside.substr(0, 5) == "drag ") {
    ScriptItem press = script_item(ScriptItem::Drag), release = script_item(ScriptItem::Drag);
    if (!parse_drag(inside.substr(5), press, release)) {
      error = message_with(Text::key_script_drag, {braced(inside), std::to_string(pc::CLICK_ROW - 1)});
      return false;
    }
    sink.add(press);
    sink.add(release);
    return true;
  }
  if (inside.substr(0, 6) == "wheel ") {
    ScriptItem item = script_item(ScriptItem::Wheel);
    if (!parse_wheel(inside.substr(6), item)) {
      const std::string most = std::to_string(pc::MOST_WHEEL_NOTCHES);
      error = message_with(Text::key_script_wheel, {braced(inside), most, most, std::to_string(pc::CLICK_ROW - 1)});
      return false;
    }
    sink.add(item);
    return true;
  }
  if (inside.substr(0, 5) == "snap ") {
    const std::string_view name = inside.substr(5);
    if (!valid_snap_name(name)) {
      error = message_with(Text::key_script_snap_name, {braced(inside), std::to_string(MAX_SNAP_NAME)});
      return false;
    }
    if (!sink.add_snap(name)) {
      error = message_with(Text::key_script_too_many_snaps);
      return false;
    }
    return true;
  }
  error = message_with(Text::key_script_unknown_key, {braced(inside)});
  return false;
}

bool parse_into(const std::string& text, ItemSink& sink, std::string& error) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = pc::decode_utf8(text, pos);
    if (c == '\n' || c == '\r') continue;
    if (c == '{') {
      if (pos < text.size() && text[pos] == '{') {
        ++pos;
        ScriptItem item = script_item(ScriptItem::KeyPress);
        item.ch = '{';
        sink.add(item);
        continue;
      }
      const std::size_t close = text.find('}', pos);
      if (close == std::string::npos) {
        error = message_with(Text::key_script_unclosed, {std::to_string(start + 1)});
        return false;
      }
      if (!parse_braced(std::string_view(text).substr(pos, close - pos), sink, error)) return false;
      pos = close + 1;
      continue;
    }
    const std::optional<std::uint8_t> byte = c == 0xFFFD ? std::nullopt : pc::unicode_to_cp437(c);
    if (!byte) {
      const std::string at = std::to_string(start + 1);
      error = c == 0xFFFD && text.compare(start, 3, "\xEF\xBF\xBD") != 0
                  ? message_with(Text::key_script_malformed, {at})
                  : message_with(Text::key_script_not_cp437, {pc::shown_input(text.substr(start, pos - start)), at});
      return false;
    }
    ScriptItem item = script_item(ScriptItem::KeyPress);
    item.ch = *byte;
    sink.add(item);
  }
  return true;
}

} // namespace

bool parse_key_script(const std::string& text, std::vector<ScriptItem>& items,
                      std::vector<std::string>& snap_names, std::string& error) {
  items.clear();
  snap_names.clear();
  error.clear();
  // The first pass checks the script and counts its steps, so that the items are held in exactly
  // the memory they need (a long script is millions of them).
  ItemSink count;
  if (!parse_into(text, count, error)) return false;
  items.reserve(count.item_count);
  snap_names.reserve(count.snap_count);
  ItemSink keep{&items, &snap_names};
  return parse_into(text, keep, error);
}

bool parse_key_script(const std::string& text, std::vector<ScriptItem>& items, std::string& error) {
  std::vector<std::string> snap_names;
  return parse_key_script(text, items, snap_names, error);
}

std::string key_script_text(pc::Key key) {
  if (key.ch == '{') return "{{";
  if (key.ch >= 32 && key.ch != 127) {
    std::string text;
    pc::append_utf8(text, pc::cp437_to_unicode(key.ch));
    return text;
  }
  for (const KeyName& k : KEY_NAMES)
    if (key.ch != 0 ? k.ch == key.ch : k.ch == 0 && k.scan == key.scan)
      return "{" + std::string(k.name) + "}";
  if (key.ch == 0) return {};
  std::string text;
  pc::append_utf8(text, pc::cp437_to_unicode(key.ch));
  return text;
}

std::string script_item_text(const ScriptItem& item) {
  // "X Y": the step's pixel.
  const auto point = [&] { return std::to_string(pc::place_x(item)) + " " + std::to_string(pc::place_y(item)); };
  switch (item.kind) {
  case ScriptItem::KeyPress: return key_script_text({item.ch, item.scan});
  case ScriptItem::Idle: return "{idle " + std::to_string(item.count) + "}";
  case ScriptItem::Click: return "{click " + point() + (item.ch == 2 ? " 2}" : "}");
  // The press opens the step and its release closes it: the two follow each other.
  case ScriptItem::Drag: return item.ch == 0 ? "{drag " + point() : " " + point() + "}";
  case ScriptItem::Wheel: return "{wheel " + std::to_string(pc::wheel_notches(item)) + " " + point() + "}";
  case ScriptItem::Snap: return {};
  }
  return {};
}

} // namespace replay
