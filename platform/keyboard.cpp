// The keyboard: the type-ahead buffer of 15 keys and the reads of the programs. An extended
// key is read as 0 and then its scan code.
#include "platform/keyboard.h"

#include "platform/backend.h"
#include "platform/frames.h"

namespace pc {

namespace {

struct KeyboardState {
  Key buffer[TYPE_AHEAD] = {};
  int head = 0;  // the oldest key
  int count = 0;
  bool scan_pending = false; // the first half (0) of an extended key has been read
  std::uint8_t pending_scan = 0;
};

KeyboardState k;

Key pop_key() {
  const Key key = k.buffer[k.head];
  k.head = (k.head + 1) % TYPE_AHEAD;
  --k.count;
  return key;
}

} // namespace

int readkey() {
  if (k.scan_pending) {
    k.scan_pending = false;
    return k.pending_scan;
  }
  while (k.count == 0) {
    frame_program_waits();
    backend().wait_for_key();
  }
  const Key key = pop_key();
  if (key.ch != 0) return key.ch;
  k.scan_pending = true;
  k.pending_scan = key.scan;
  return 0;
}

bool keypressed() {
  if (k.scan_pending) return true;
  backend().poll();
  return k.count > 0;
}

std::int16_t read_key() {
  const int first = readkey();
  if (first != 0) return static_cast<std::int16_t>(first & 0xFF);
  const int second = readkey();
  return static_cast<std::int16_t>(key::EXTENDED + (second & 0xFF));
}

bool push_key(Key key) {
  if (k.count == TYPE_AHEAD) return false;
  k.buffer[(k.head + k.count) % TYPE_AHEAD] = key;
  ++k.count;
  return true;
}

bool key_buffer_empty() { return k.count == 0; }

int keys_waiting() { return k.count; }

void reset_keyboard() { k = KeyboardState{}; }

} // namespace pc
