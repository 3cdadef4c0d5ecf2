// The headless backend: keys from a script, the adapter from settings, a clock and snapshots from
// whoever installs it.
#pragma once
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display_modes.h"
#include "platform/script_step.h"

namespace pc {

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
