// The headless backend: keys from a script, the adapter from settings, a clock and snapshots from
// whoever installs it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace pc {

enum class Adapter { Vga, Vga350, Vga200, Ega, Ega200, Herc, Cga, None };

// One step of a key script: a key press, N tests for a key that find none, a snapshot due when
// the program next reads or tests the keyboard, or a click on the picture (reported as the
// window reports one). Eight bytes, so that a script of millions of keys stays small; a
// snapshot's name is kept beside the items.
struct ScriptItem {
  enum Kind : std::uint8_t { KeyPress, Idle, Snap, Click } kind;
  std::uint8_t ch = 0;   // KeyPress; Click: 1, or 2 for a double click
  std::uint8_t scan = 0; // KeyPress, extended
  int count = 0;         // Idle: the tests; Snap: the place of its name in the snapshot names;
                         // Click: the pixel, x * CLICK_ROW + y
};
constexpr int CLICK_ROW = 4096; // a click's x and y are each below it
static_assert(sizeof(ScriptItem) == 8);

// The PC clock as the installer keeps it; without one the clock stands at 2000-01-01 00:00:00.
struct HeadlessClock {
  Date (*date)() = nullptr;
  Time (*time)() = nullptr; // each reading may move the clock on
};

// Writes the snapshot of that name; without one, snapshots are passed over.
using SnapshotWriter = void (*)(const std::string& name);

struct HeadlessConfig {
  Adapter adapter = Adapter::Vga;
  std::string printer_path; // as the printer setting (a path, "lp", "lp:NAME"); empty: no printer
  std::vector<ScriptItem> script;
  std::vector<std::string> snap_names; // of the script's Snap items
  HeadlessClock clock;
  SnapshotWriter write_snapshot = nullptr;
};

void headless_install(HeadlessConfig config);

struct HeadlessResult {
  int bells;
  int keys_left; // script key presses never read
};
HeadlessResult headless_result();

// Thrown when the program waits for a key (or tests for one) after the script has ended.
struct KeysExhausted {};

} // namespace pc
