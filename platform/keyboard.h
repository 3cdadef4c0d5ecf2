// The keyboard: a type-ahead buffer of 15 keys like the PC's. A key is a character code, or 0 and
// a scan code for a key without a character.
#pragma once
#include <cstdint>

#include "platform/script_step.h"

namespace pc {

struct Key {
  std::uint8_t ch;   // code page 437 character, 0 for an extended key
  std::uint8_t scan; // scan code of an extended key (ignored when ch != 0)
};

// Scan codes of the extended keys.
namespace scan {
constexpr std::uint8_t ShiftTab = 15, F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65,
                       F8 = 66, F9 = 67, F10 = 68, Home = 71, Up = 72, PgUp = 73, Left = 75,
                       Right = 77, End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83;
}

// Key codes as read_key gives them: a character's own code, or 128 + the scan code for a key
// without a character.
namespace key {
constexpr std::int16_t EXTENDED = 128;
constexpr std::int16_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27;
constexpr std::int16_t ShiftTab = EXTENDED + scan::ShiftTab, F1 = EXTENDED + scan::F1,
                       F2 = EXTENDED + scan::F2, F3 = EXTENDED + scan::F3, F4 = EXTENDED + scan::F4,
                       F5 = EXTENDED + scan::F5, F6 = EXTENDED + scan::F6, F7 = EXTENDED + scan::F7,
                       F8 = EXTENDED + scan::F8, F9 = EXTENDED + scan::F9, F10 = EXTENDED + scan::F10,
                       Home = EXTENDED + scan::Home, Up = EXTENDED + scan::Up,
                       PgUp = EXTENDED + scan::PgUp, Left = EXTENDED + scan::Left,
                       Right = EXTENDED + scan::Right, End = EXTENDED + scan::End,
                       Down = EXTENDED + scan::Down, PgDn = EXTENDED + scan::PgDn,
                       Ins = EXTENDED + scan::Ins, Del = EXTENDED + scan::Del;
// No key gives this code: the program's own key source gives it for a drag or a turn of the wheel
// on the picture. Every field editor takes it as a key that ends the edit.
constexpr std::int16_t Gesture = 0x200;
} // namespace key

constexpr int TYPE_AHEAD = 15;

// Blocking: returns the next character; for an extended key 0 now and the scan code on the next call.
int readkey();
// True when a key (or the second half of an extended key) is waiting.
bool keypressed();
// Blocking: one whole key press as its key code (above); the installed key source comes first.
std::int16_t read_key();
// Waits up to the given milliseconds without using the processor, for loops that watch the clock
// between tests for a key; what the program finished is shown first, as at a blocking read. The
// backend's own wait may end early when input arrives; without one, the wait is a plain sleep.
void idle_wait(int milliseconds);

// For the program: keys of its own (the mouse's walk of the cursor). At every read_key, `next` is
// asked with whether a typed key is waiting (while the source is `busy`, input is taken first
// without waiting, so that a key typed meanwhile is seen); it gives a code and true, or false to
// let read_key take the typed key or wait for one or for the pointer. Without a source a click, a
// drag and the wheel are dropped; a test for a key (keypressed) takes any of them as a key of no
// meaning, code 128 (a drag then up to its release).
struct KeySource {
  bool (*busy)();
  bool (*next)(bool key_typed, std::int16_t& code);
};
void install_key_source(const KeySource* source);

// For backends: put a key into the buffer; dropped when the buffer is full. Returns false then.
bool push_key(Key key);
// For backends that type steps: a key press into the buffer (dropped when it is full), a click, a
// drag's press or release and a turn of the wheel to the pointer, as a device gives them; false,
// and nothing given, for an idle or a snapshot step.
bool give_script_step(const ScriptItem& step);
bool key_buffer_empty();
// Keys in the buffer (not counting the second half of an extended key already begun).
int keys_waiting();

// The buffer, the key source and the waiting pointer input back to their start.
void reset_keyboard();

} // namespace pc
