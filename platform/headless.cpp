// The headless backend: the simulated adapter, a clock that starts where the settings say and steps
// on each reading of the time, keys fed lazily from a script, snapshots on request.
#include "platform/headless.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string_view>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/png_io.h"
#include "platform/printer.h"
#include "platform/render.h"

namespace pc {

namespace {

// ---- The key language ----------------------------------------------------------------------

struct KeyName {
  std::string_view name;
  std::uint8_t ch, scan;
};

constexpr KeyName KEY_NAMES[] = {
    {"F1", 0, scan::F1},     {"F2", 0, scan::F2},     {"F3", 0, scan::F3},
    {"F4", 0, scan::F4},     {"F5", 0, scan::F5},     {"F6", 0, scan::F6},
    {"F7", 0, scan::F7},     {"F8", 0, scan::F8},     {"F9", 0, scan::F9},
    {"F10", 0, scan::F10},   {"Tab", 9, 0},           {"S-Tab", 0, scan::ShiftTab},
    {"Enter", 13, 0},        {"Esc", 27, 0},          {"BS", 8, 0},
    {"Space", 32, 0},        {"Up", 0, scan::Up},     {"Down", 0, scan::Down},
    {"Left", 0, scan::Left}, {"Right", 0, scan::Right}, {"Home", 0, scan::Home},
    {"End", 0, scan::End},   {"PgUp", 0, scan::PgUp}, {"PgDn", 0, scan::PgDn},
    {"Ins", 0, scan::Ins},   {"Del", 0, scan::Del},
};

constexpr std::size_t MAX_SNAP_NAME = 100;

ScriptItem script_item(ScriptItem::Kind kind) {
  ScriptItem item{};
  item.kind = kind;
  return item;
}

bool parse_count(std::string_view text, int& count) {
  if (text.empty() || text.size() > 9) return false;
  count = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return false;
    count = count * 10 + (ch - '0');
  }
  return true;
}

// Snapshot names become file names in the output folder: letters, digits, "_", "-" and ".", not
// starting with a dot.
bool valid_snap_name(std::string_view name) {
  if (name.empty() || name.size() > MAX_SNAP_NAME || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '-' || ch == '.';
  });
}

bool parse_braced(std::string_view inside, std::vector<ScriptItem>& items, std::string& error) {
  for (const KeyName& k : KEY_NAMES)
    if (inside == k.name) {
      ScriptItem item = script_item(ScriptItem::KeyPress);
      item.ch = k.ch;
      item.scan = k.scan;
      items.push_back(item);
      return true;
    }
  if (inside.substr(0, 5) == "idle ") {
    ScriptItem item = script_item(ScriptItem::Idle);
    if (!parse_count(inside.substr(5), item.count)) {
      error = "{" + std::string(inside) + "}: the idle count must be a number from 0 to 999999999";
      return false;
    }
    if (item.count > 0) items.push_back(item);
    return true;
  }
  if (inside.substr(0, 5) == "snap ") {
    ScriptItem item = script_item(ScriptItem::Snap);
    item.name = std::string(inside.substr(5));
    if (!valid_snap_name(item.name)) {
      error = "{" + std::string(inside) +
              "}: a snapshot name is 1 to 100 letters, digits, '_', '-' or '.', not starting with '.'";
      return false;
    }
    items.push_back(item);
    return true;
  }
  error = "unknown key name {" + std::string(inside) + "}";
  return false;
}

// ---- The clock -----------------------------------------------------------------------------

constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civil_from_days(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

// The clock stays within years -999999..999999, however long it steps.
const std::int64_t FIRST_DAY = days_from_civil(-999999, 1, 1);
const std::int64_t LAST_DAY = days_from_civil(999999, 12, 31);

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// ---- The backend's state -------------------------------------------------------------------

struct HeadlessState {
  HeadlessConfig config;
  StatusRowsSource status_rows = nullptr;
  std::size_t next = 0; // the next script item
  int idle_left = 0;    // of the Idle item at `next`, once it has begun
  int bells = 0;
  std::int64_t day = 0;    // days since 1970-01-01
  std::int64_t second = 0; // of the day
};

HeadlessState h;

bool at_end() { return h.next >= h.config.script.size(); }

// The keys have run out and the run ends: the script's memory goes with it, so that a long
// session leaves no more behind than a short one.
[[noreturn]] void keys_exhausted() {
  std::vector<ScriptItem>().swap(h.config.script);
  h.next = 0;
  throw KeysExhausted{};
}
const ScriptItem& current() { return h.config.script[h.next]; }

void json_string(std::string& out, std::string_view utf8) {
  out += '"';
  for (const char ch : utf8) {
    if (ch == '"' || ch == '\\') out += '\\';
    if (static_cast<unsigned char>(ch) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(ch));
      out += escaped;
    } else {
      out += ch;
    }
  }
  out += '"';
}

std::string snapshot_json() {
  std::string out;
  const GraphicsView v = graphics_view();
  if (!v.graphics_mode) {
    const ConsoleView c = console_view();
    out += "{\"mode\":\"text\",\"cursor\":[" + std::to_string(c.cursor_column) + "," +
           std::to_string(c.cursor_row) + "],\"rows\":[";
    for (int row = 0; row < TEXT_ROWS; ++row) {
      std::string text;
      for (int column = 0; column < TEXT_COLUMNS; ++column)
        append_utf8(text, cp437_to_unicode(c.cells[row * TEXT_COLUMNS + column].ch));
      if (row) out += ',';
      json_string(out, text);
    }
    out += "],\"attrs\":[";
    static const char HEX[] = "0123456789abcdef";
    for (int row = 0; row < TEXT_ROWS; ++row) {
      if (row) out += ',';
      out += '"';
      for (int column = 0; column < TEXT_COLUMNS; ++column) {
        const std::uint8_t a = c.cells[row * TEXT_COLUMNS + column].attr;
        out += HEX[a >> 4];
        out += HEX[a & 15];
      }
      out += '"';
    }
    out += "]}\n";
    return out;
  }
  out += "{\"mode\":\"graphics\",\"driver\":" + std::to_string(v.driver) +
         ",\"gmode\":" + std::to_string(v.mode) + ",\"width\":" + std::to_string(v.width) +
         ",\"height\":" + std::to_string(v.height) + ",\"visual_page\":" + std::to_string(v.visual_page) +
         ",\"active_page\":" + std::to_string(v.active_page) + ",\"palette\":[";
  for (int i = 0; i < 16; ++i) {
    if (i) out += ',';
    out += "[" + std::to_string(v.palette[i].r) + "," + std::to_string(v.palette[i].g) + "," +
           std::to_string(v.palette[i].b) + "]";
  }
  out += "],\"status_rows\":[";
  std::string rows[3];
  if (h.status_rows) h.status_rows(rows);
  for (int i = 0; i < 3; ++i) {
    if (i) out += ',';
    json_string(out, cp437_to_utf8(rows[i]));
  }
  out += "]}\n";
  return out;
}

void write_snapshot(const std::string& name) {
  const std::string base = h.config.out_dir + "/" + name;
  const RgbImage image = render_screen();
  if (!write_png_rgb(base + ".png", image.width, image.height, image.rgb))
    std::cerr << "hemelkam-replay: cannot write " << base << ".png\n";
  std::ofstream json(base + ".json", std::ios::binary);
  json << snapshot_json();
  if (!json.flush()) std::cerr << "hemelkam-replay: cannot write " << base << ".json\n";
}

// Snapshots due now: those at the head of the script.
void take_snapshots() {
  while (!at_end() && current().kind == ScriptItem::Snap) {
    write_snapshot(current().name);
    ++h.next;
  }
}

void feed_key() {
  push_key({current().ch, current().scan});
  ++h.next;
}

bool detect(int& driver, int& mode) {
  switch (h.config.adapter) {
  case Adapter::Vga: driver = VGA, mode = VGAHI; return true;
  case Adapter::Vga350: driver = VGA, mode = VGAMED; return true;
  case Adapter::Vga200: driver = VGA, mode = VGALO; return true;
  case Adapter::Ega: driver = EGA, mode = EGAHI; return true;
  case Adapter::Ega200: driver = EGA, mode = EGALO; return true;
  case Adapter::Herc: driver = HERCMONO, mode = HERCMONOHI; return true;
  case Adapter::Cga: driver = CGA, mode = CGAHI; return true;
  case Adapter::None: return false;
  }
  return false;
}

// Every mode of the table on every adapter but none (the graphics layer checks the table).
bool can_show(int, int) { return h.config.adapter != Adapter::None; }

// A blocking read: idle items are skipped; when the script has ended the run is over.
void wait_for_key() {
  for (;;) {
    take_snapshots();
    if (at_end()) keys_exhausted();
    if (current().kind == ScriptItem::Idle) {
      ++h.next;
      h.idle_left = 0;
      continue;
    }
    feed_key();
    return;
  }
}

// A test for a key: snapshots due are written; with the buffer empty an idle item makes this
// test find nothing, a key press is fed, and the end of the script ends the run.
void poll() {
  take_snapshots();
  if (!key_buffer_empty()) return;
  if (at_end()) keys_exhausted();
  const ScriptItem& item = current();
  if (item.kind == ScriptItem::Idle) {
    if (h.idle_left == 0) h.idle_left = item.count;
    if (--h.idle_left == 0) ++h.next;
    return;
  }
  feed_key();
}

void page_flipped() {}

// Scripted time passes only by readings of the clock and tests for a key: a wait takes none.
void no_idle_wait(int) {}

void beep() { ++h.bells; }

Date date() {
  std::int64_t y;
  int m, d;
  civil_from_days(h.day, y, m, d);
  const int day_of_week = static_cast<int>(((h.day % 7) + 11) % 7); // 1970-01-01 was a Thursday
  return {static_cast<int>(y), m, d, day_of_week};
}

// The time of day now; then the clock moves on by the step.
Time time() {
  const Time now{static_cast<int>(h.second / 3600), static_cast<int>(h.second / 60 % 60),
                 static_cast<int>(h.second % 60), 0};
  const std::int64_t total = h.second + h.config.clock_step_seconds;
  h.day += floor_div(total, SECONDS_PER_DAY);
  h.second = total - floor_div(total, SECONDS_PER_DAY) * SECONDS_PER_DAY;
  if (h.day < FIRST_DAY) {
    h.day = FIRST_DAY;
    h.second = 0;
  } else if (h.day > LAST_DAY) {
    h.day = LAST_DAY;
    h.second = SECONDS_PER_DAY - 1;
  }
  return now;
}

const Backend HEADLESS = {detect, can_show, wait_for_key, poll, page_flipped, beep, date, time};

} // namespace

bool parse_key_script(const std::string& text, std::vector<ScriptItem>& items, std::string& error) {
  items.clear();
  error.clear();
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = decode_utf8(text, pos);
    if (c == '\n' || c == '\r') continue;
    if (c == '{') {
      if (pos < text.size() && text[pos] == '{') {
        ++pos;
        ScriptItem item = script_item(ScriptItem::KeyPress);
        item.ch = '{';
        items.push_back(item);
        continue;
      }
      const std::size_t close = text.find('}', pos);
      if (close == std::string::npos) {
        error = "unclosed \"{\" at byte " + std::to_string(start + 1);
        return false;
      }
      if (!parse_braced(std::string_view(text).substr(pos, close - pos), items, error)) return false;
      pos = close + 1;
      continue;
    }
    const std::optional<std::uint8_t> byte = c == 0xFFFD ? std::nullopt : unicode_to_cp437(c);
    if (!byte) {
      error = c == 0xFFFD && text.compare(start, 3, "\xEF\xBF\xBD") != 0
                  ? "malformed UTF-8 at byte " + std::to_string(start + 1)
                  : "\"" + text.substr(start, pos - start) + "\" at byte " + std::to_string(start + 1) +
                        " is not a character of code page 437";
      return false;
    }
    ScriptItem item = script_item(ScriptItem::KeyPress);
    item.ch = *byte;
    items.push_back(item);
  }
  return true;
}

void headless_install(const HeadlessConfig& config, StatusRowsSource status_rows) {
  h = HeadlessState{};
  h.config = config;
  h.status_rows = status_rows;
  h.day = std::clamp(days_from_civil(config.year, std::clamp(config.month, 1, 12), 1) + config.day - 1,
                     FIRST_DAY, LAST_DAY);
  h.second = std::clamp<std::int64_t>(
      std::int64_t(config.hour) * 3600 + std::int64_t(config.minute) * 60 + config.second, 0,
      SECONDS_PER_DAY - 1);
  if (config.printer_path.empty())
    printer_set_target({PrinterKind::None, "", ""});
  else
    printer_set_target({PrinterKind::Path, config.printer_path, ""});
  install_backend(&HEADLESS);
  install_idle_wait(no_idle_wait);
}

HeadlessResult headless_result() {
  int left = keys_waiting();
  for (std::size_t i = h.next; i < h.config.script.size(); ++i)
    if (h.config.script[i].kind == ScriptItem::KeyPress) ++left;
  return {h.bells, left};
}

} // namespace pc
