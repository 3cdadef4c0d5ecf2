// A replay session on the headless backend.
#include "tools/replay/session.h"

#include <utility>

#include "script/clock.h"

namespace replay {

namespace {

struct SnapshotTarget {
  std::string out_dir;
  StatusRowsSource status_rows = nullptr;
  int failed = 0; // snapshots not (wholly) written
};

// The backend gets write_session_snapshot as a plain function that takes only a name, so the
// folder, the row source and the count of failures wait here.
SnapshotTarget snapshot_target;

void write_session_snapshot(const std::string& name) {
  if (!write_snapshot(snapshot_target.out_dir, name, snapshot_target.status_rows))
    ++snapshot_target.failed;
}

} // namespace

void install_session(Setup setup, StatusRowsSource status_rows) {
  // Replaces the whole target, so the count of failures starts at 0 for each session.
  snapshot_target = {setup.out_dir, status_rows, 0};
  start_clock({setup.year, setup.month, setup.day, setup.hour, setup.minute, setup.second,
               setup.clock_step_seconds});
  pc::HeadlessConfig config;
  config.adapter = setup.adapter;
  config.printer_path = setup.printer_path;
  // Moved, since setup is this function's own copy and its script is not read again.
  config.script = std::move(setup.script);
  config.snap_names = std::move(setup.snap_names);
  config.clock = {clock_date, clock_time};
  config.write_snapshot = write_session_snapshot;
  pc::headless_install(std::move(config));
}

int failed_snapshots() { return snapshot_target.failed; }

} // namespace replay
