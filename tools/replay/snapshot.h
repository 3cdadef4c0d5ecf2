// The replay tool's snapshots: the screen as a PNG and its contents as JSON.
#pragma once
#include <string>

namespace replay {

// The three status-row texts (code page 437) that graphics snapshots show; set by the program.
using StatusRowsSource = void (*)(std::string rows[3]);

// The screen now as JSON: in text mode the cursor, the 25 rows (UTF-8) and their attributes as
// hex pairs; in graphics mode driver, mode, size, pages, palette and the status rows.
std::string snapshot_json(StatusRowsSource status_rows);

// Writes DIR/NAME.png and DIR/NAME.json; a file that cannot be written is reported on standard
// error and makes the result false.
bool write_snapshot(const std::string& dir, const std::string& name, StatusRowsSource status_rows);

} // namespace replay
