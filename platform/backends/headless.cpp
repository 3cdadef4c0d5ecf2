// The headless backend: the simulated adapter, keys fed lazily from a script, bells counted, the
// clock and the snapshots handed over by the installer.
#include "platform/backends/headless.h"

#include <utility>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/printer.h"

namespace pc {

namespace {

struct HeadlessState {
  HeadlessConfig config;
  std::size_t next = 0; // the next script item
  int idle_left = 0;    // of the Idle item at `next`, once it has begun
  int bells = 0;
};

HeadlessState headless;

bool at_end() { return headless.next >= headless.config.script.size(); }

// The keys have run out and the run ends: the script's memory goes with it, so that a long
// session leaves no more behind than a short one.
[[noreturn]] void keys_exhausted() {
  std::vector<ScriptItem>().swap(headless.config.script);
  std::vector<std::string>().swap(headless.config.snap_names);
  headless.next = 0;
  throw KeysExhausted{};
}
const ScriptItem& current() { return headless.config.script[headless.next]; }

// Snapshots due now: those at the head of the script.
void take_snapshots() {
  while (!at_end() && current().kind == ScriptItem::Snap) {
    const auto name = static_cast<std::size_t>(current().count);
    if (headless.config.write_snapshot && name < headless.config.snap_names.size())
      headless.config.write_snapshot(headless.config.snap_names[name]);
    ++headless.next;
  }
}

// The key press, click, drag or wheel at the head of the script. A drag comes whole: from its
// press straight to where it was let go.
void feed_key() {
  const ScriptItem& item = current();
  give_script_step(item);
  ++headless.next;
  if (is_drag_press(item) && !at_end() && is_drag_release(current())) feed_key();
}

// The mode of the adapter's row; none on Adapter::None.
bool detect(int& driver, int& mode) {
  const DisplayMode* m = display_mode_of(headless.config.adapter);
  if (!m) return false;
  driver = m->driver;
  mode = m->mode;
  return true;
}

// Every mode of the table on every adapter but none (the graphics layer checks the table).
bool can_show(int, int) { return headless.config.adapter != Adapter::None; }

// A blocking read (it ends with a key or a click): idle items are skipped; when the script has
// ended the run is over.
void wait_for_key() {
  for (;;) {
    take_snapshots();
    if (at_end()) keys_exhausted();
    if (current().kind == ScriptItem::Idle) {
      ++headless.next;
      headless.idle_left = 0;
      continue;
    }
    feed_key();
    return;
  }
}

// A test for a key: snapshots due are written; with the buffer empty an idle item makes this
// test find nothing, a key press or a click is fed, and the end of the script ends the run.
void poll() {
  take_snapshots();
  if (!key_buffer_empty()) return;
  if (at_end()) keys_exhausted();
  const ScriptItem& item = current();
  if (item.kind == ScriptItem::Idle) {
    if (headless.idle_left == 0) headless.idle_left = item.count;
    if (--headless.idle_left == 0) ++headless.next;
    return;
  }
  feed_key();
}

// Scripted time passes only by readings of the clock and tests for a key: a wait takes none.
void no_idle_wait(int) {}

void beep() { ++headless.bells; }

Date date() {
  if (headless.config.clock.date) return headless.config.clock.date();
  return {2000, 1, 1, 6}; // a Saturday
}

Time time() {
  if (headless.config.clock.time) return headless.config.clock.time();
  return {0, 0, 0, 0};
}

const Backend HEADLESS = {detect, can_show, wait_for_key, poll, beep, date, time};

} // namespace

void headless_install(HeadlessConfig config) {
  headless = HeadlessState{};
  headless.config = std::move(config);
  const std::string& printer = headless.config.printer_path;
  printer_set_target(printer.empty() ? PrinterTarget{PrinterKind::None, "", ""}
                                     : printer_target_from_setting(printer.c_str()));
  install_backend(&HEADLESS);
  install_idle_wait(no_idle_wait);
}

HeadlessResult headless_result() {
  int left = keys_waiting();
  for (std::size_t i = headless.next; i < headless.config.script.size(); ++i)
    if (headless.config.script[i].kind == ScriptItem::KeyPress) ++left;
  return {headless.bells, left};
}

} // namespace pc
