// The headless backend: keys from a script, clock and adapter from settings, snapshots on request.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

enum class Adapter { Vga, Vga350, Vga200, Ega, Ega200, Herc, Cga, None };

struct ScriptItem {
  enum Kind { KeyPress, Idle, Snap } kind;
  std::uint8_t ch = 0;   // KeyPress
  std::uint8_t scan = 0; // KeyPress, extended
  int count = 0;         // Idle
  std::string name;      // Snap
};

// Parses the replay key language; false with a message on a bad script.
bool parse_key_script(const std::string& text, std::vector<ScriptItem>& items, std::string& error);

struct HeadlessConfig {
  Adapter adapter = Adapter::Vga;
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int clock_step_seconds = 0;
  std::string printer_path; // empty: no printer, every write fails
  std::string out_dir = ".";
  std::vector<ScriptItem> script;
};

// The three status-row texts (code page 437) that snapshots show; set by the program.
using StatusRowsSource = void (*)(std::string rows[3]);

void headless_install(const HeadlessConfig& config, StatusRowsSource status_rows);

struct HeadlessResult {
  int bells;
  int keys_left; // script key presses never read
};
HeadlessResult headless_result();

// Thrown when the program waits for a key (or tests for one) after the script has ended.
struct KeysExhausted {};

} // namespace pc
