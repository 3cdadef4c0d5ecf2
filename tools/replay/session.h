// A replay session: the headless backend with the script, the replay clock and the snapshots to
// a folder, as the replay tool's options set them.
#pragma once
#include <string>
#include <vector>

#include "platform/backends/headless.h"
#include "tools/replay/snapshot.h"

namespace replay {

struct Setup {
  pc::Adapter adapter = pc::Adapter::Vga;
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int clock_step_seconds = 0;
  std::string printer_path; // empty: no printer, every write fails
  std::string out_dir = ".";
  std::vector<pc::ScriptItem> script;
  std::vector<std::string> snap_names; // of the script's snapshots
};

// Installs the headless backend for the setup, which hands over its script (a long one is not
// held twice); status_rows (may be nullptr) feeds the graphics snapshots.
void install_session(Setup setup, StatusRowsSource status_rows);

// The snapshots of the session installed last that could not be written.
int failed_snapshots();

} // namespace replay
