// The keyboard: the type-ahead buffer of 15 keys and the reads of the programs. An extended
// key is read as 0 and then its scan code.
#include "platform/keyboard.h"

#include "platform/backend.h"
#include "platform/frames.h"
#include "platform/graphics.h"
#include "platform/pointer.h"

namespace pc {

namespace {

struct KeyboardState {
  Key buffer[TYPE_AHEAD] = {};
  int head = 0;  // the oldest key
  int count = 0;
  bool scan_pending = false; // the first half (0) of an extended key has been read
  std::uint8_t pending_scan = 0;
  const KeySource* source = nullptr;
};

KeyboardState keyboard;

Key pop_key() {
  const Key key = keyboard.buffer[keyboard.head];
  keyboard.head = (keyboard.head + 1) % TYPE_AHEAD;
  --keyboard.count;
  return key;
}

} // namespace

int readkey() {
  if (keyboard.scan_pending) {
    keyboard.scan_pending = false;
    return keyboard.pending_scan;
  }
  while (keyboard.count == 0) {
    frame_program_waits(view_stamp());
    backend().wait_for_key();
  }
  const Key key = pop_key();
  if (key.ch != 0) return key.ch;
  keyboard.scan_pending = true;
  keyboard.pending_scan = key.scan;
  return 0;
}

bool keypressed() {
  if (keyboard.scan_pending) return true;
  backend().poll();
  if (keyboard.count == 0 && drop_pointer_input()) push_key({0, 0});
  return keyboard.count > 0;
}

std::int16_t read_key() {
  frame_key_taken();
  for (;;) {
    bool typed = keyboard.scan_pending || keyboard.count > 0;
    if (keyboard.source && !typed && keyboard.source->busy()) {
      backend().poll();
      typed = keyboard.count > 0;
    }
    std::int16_t code = 0;
    if (keyboard.source && keyboard.source->next(typed, code)) return code;
    if (typed) break;
    if (!keyboard.source) drop_pointer_input();
    frame_program_waits(view_stamp());
    backend().wait_for_key(); // until a key or the pointer
  }
  const int first = readkey();
  if (first != 0) return static_cast<std::int16_t>(first & 0xFF);
  const int second = readkey();
  return static_cast<std::int16_t>(key::EXTENDED + (second & 0xFF));
}

void idle_wait(int milliseconds) {
  frame_program_waits(view_stamp());
  backend_rest(milliseconds);
}

bool push_key(Key key) {
  if (keyboard.count == TYPE_AHEAD) return false;
  keyboard.buffer[(keyboard.head + keyboard.count) % TYPE_AHEAD] = key;
  ++keyboard.count;
  return true;
}

bool give_script_step(const ScriptItem& step) {
  const int x = place_x(step), y = place_y(step);
  switch (step.kind) {
  case ScriptItem::KeyPress: push_key({step.ch, step.scan}); return true;
  case ScriptItem::Click: report_click(x, y, step.ch); return true;
  case ScriptItem::Drag:
    if (is_drag_press(step))
      begin_drag(x, y);
    else
      report_drag(x, y, true);
    return true;
  case ScriptItem::Wheel: report_wheel(wheel_notches(step), x, y); return true;
  case ScriptItem::Idle:
  case ScriptItem::Snap: return false;
  }
  return false;
}

bool key_buffer_empty() { return keyboard.count == 0; }

int keys_waiting() { return keyboard.count; }

void install_key_source(const KeySource* source) { keyboard.source = source; }

void reset_keyboard() {
  keyboard = KeyboardState{};
  reset_pointer();
}

} // namespace pc
