// The decoder fuzzers' checks.
#include "fuzz_checks.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/terminal.h"
#include "script/key_script.h"

namespace {

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

bool same_keys(const std::vector<pc::Key>& a, const std::vector<pc::Key>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].ch != b[i].ch || a[i].scan != b[i].scan) return false;
  return true;
}

// Decodes pending bytes as the backend does: what is decoded goes, an unfinished end waits.
void decode_into(std::string& pending, bool at_end, std::vector<pc::Key>& keys) {
  const pc::TerminalDecoded d = pc::terminal_decode(pending, at_end);
  if (d.used > pending.size()) broken("the decoder used more bytes than it was given");
  keys.insert(keys.end(), d.keys.begin(), d.keys.end());
  pending.erase(0, d.used);
}

} // namespace

void check_terminal_input(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::size_t read_size = data[0] % 16 + 1;
  const std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);

  const pc::TerminalDecoded whole = pc::terminal_decode(in, true);
  if (whole.used != in.size()) broken("input at its end was not used up");
  for (const pc::Key& k : whole.keys)
    if (k.ch == 0 && k.scan == 0) broken("a key that is neither a character nor an extended key");

  std::string pending;
  std::vector<pc::Key> keys;
  for (std::size_t at = 0; at < in.size(); at += read_size) {
    pending.append(in.substr(at, read_size));
    decode_into(pending, false, keys);
  }
  decode_into(pending, true, keys);
  if (!pending.empty()) broken("bytes left after the end");
  if (!same_keys(keys, whole.keys)) broken("reads of another size gave other keys");
}

void check_key_script(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<pc::ScriptItem> items;
  std::vector<std::string> names;
  std::string error;
  if (!replay::parse_key_script(text, items, names, error)) {
    if (error.empty()) broken("a refused script without a message");
    return;
  }
  if (!error.empty()) broken("an accepted script with a message");

  std::string again;
  std::size_t snaps = 0;
  for (const pc::ScriptItem& item : items) {
    switch (item.kind) {
    case pc::ScriptItem::KeyPress: {
      if (item.ch == 0 && item.scan == 0) broken("a key press of no key");
      const std::string written = replay::key_script_text({item.ch, item.scan});
      if (written.empty()) broken("a parsed key the language cannot write");
      again += written;
      break;
    }
    case pc::ScriptItem::Idle:
      if (item.count < 1 || item.count > 999999999) broken("an idle count out of its range");
      again += "{idle " + std::to_string(item.count) + "}";
      break;
    case pc::ScriptItem::Snap:
      if (static_cast<std::size_t>(item.count) != snaps++) broken("a snapshot out of its place");
      if (static_cast<std::size_t>(item.count) >= names.size()) broken("a snapshot without a name");
      again += "{snap " + names[static_cast<std::size_t>(item.count)] + "}";
      break;
    case pc::ScriptItem::Click: {
      if (item.ch != 1 && item.ch != 2) broken("a click neither single nor double");
      if (item.count < 0 || item.count >= pc::CLICK_ROW * pc::CLICK_ROW) broken("a click off the page");
      again += "{click " + std::to_string(item.count / pc::CLICK_ROW) + " " +
               std::to_string(item.count % pc::CLICK_ROW) + (item.ch == 2 ? " 2}" : "}");
      break;
    }
    case pc::ScriptItem::Drag:
      if (item.ch > 1) broken("a drag neither press nor release");
      if (item.count < 0 || item.count >= pc::CLICK_ROW * pc::CLICK_ROW) broken("a drag off the page");
      again += replay::script_item_text(item);
      break;
    case pc::ScriptItem::Wheel:
      if (pc::wheel_notches(item) == 0 || pc::wheel_notches(item) < -pc::MOST_WHEEL_NOTCHES ||
          pc::wheel_notches(item) > pc::MOST_WHEEL_NOTCHES)
        broken("a turn of the wheel out of its range");
      if (item.count < 0 || item.count >= pc::CLICK_ROW * pc::CLICK_ROW) broken("a wheel off the page");
      again += replay::script_item_text(item);
      break;
    default:
      broken("a step of no kind");
    }
  }
  if (snaps != names.size()) broken("snapshot names without their steps");

  std::vector<pc::ScriptItem> items_again;
  std::vector<std::string> names_again;
  if (!replay::parse_key_script(again, items_again, names_again, error))
    broken("the script written back is refused");
  if (names_again != names || items_again.size() != items.size()) broken("written back, it changed");
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].kind != items_again[i].kind || items[i].ch != items_again[i].ch ||
        items[i].scan != items_again[i].scan || items[i].count != items_again[i].count)
      broken("written back, a step changed");
}
