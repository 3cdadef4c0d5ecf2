// The fuzzer's decoding of bytes into a replay run.
#include "fuzz_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/cp437.h"
#include "platform/display_modes.h"
#include "tools/replay/replay.h"

namespace {

static_assert(pc::DISPLAY_MODE_COUNT + 1 <= FUZZ_ADAPTER_FIELD,
              "the fuzz input's adapter field holds every display mode and none: widen "
              "FUZZ_ADAPTER_BITS and rewrite the corpus with tools/make_fuzz_seeds.py");

const char* adapter_name(int field) {
  return field < pc::DISPLAY_MODE_COUNT ? pc::DISPLAY_MODES[field].name : "none";
}

const char* const NAMED_KEYS[30] = {
    "F1",  "F2",   "F3",   "F4",    "F5",   "F6", "F7",   "F8",   "F9",  "F10",  "Tab",
    "S-Tab", "Enter", "Esc", "BS",  "Space", "Up", "Down", "Left", "Right", "Home", "End",
    "PgUp", "PgDn", "Ins",  "Del",  "Up",   "Down", "Left", "Right"};
constexpr std::uint8_t CLICK = 0x9E, DOUBLE_CLICK = 0x9F;
// A click's pixel from its two bytes.
constexpr int CLICK_X_PER_UNIT = 3, CLICK_Y_PER_UNIT = 2;

// The real sky's longitudes (none: the default, 5 degrees east).
const char* const LONGITUDES[4] = {nullptr, "-180", "180", "-73.5"};

// Seconds per reading of the time: none, small, around a minute, an hour, a day, a year, both ways.
const int CLOCK_STEPS[] = {0,     1,      7,     30,     59,       60,      61,
                           600,   3599,   3600,  86399,  86400,    -1,      -60,
                           -3600, -86400, 31557600, 2000000000, -2000000000};

// The printers that fail, made once per process in a folder of their own: a FIFO that nobody
// reads and an lp, first on PATH, that takes each job and refuses it. The folder goes when the
// process ends.
struct FailingPrinters {
  std::filesystem::path folder;
  std::string fifo;
  FailingPrinters() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hk-fuzz-printers-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    fifo = (folder / "printer.fifo").string();
    if (mkfifo(fifo.c_str(), 0600) != 0) std::abort();
    const std::string lp = (folder / "lp").string();
    std::ofstream(lp) << "#!/bin/sh\ncat > /dev/null\nexit 1\n";
    chmod(lp.c_str(), 0755);
    const char* path = std::getenv("PATH");
    setenv("PATH", (folder.string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
  }
  ~FailingPrinters() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  FailingPrinters(const FailingPrinters&) = delete;
  FailingPrinters& operator=(const FailingPrinters&) = delete;
};

const FailingPrinters& failing_printers() {
  static const FailingPrinters made;
  return made;
}

// The --printer value of a choice (none: no option).
std::string printer_choice(int choice) {
  switch (choice % 5) {
  case 1: return "/dev/null";
  case 2: return "/dev/full";
  case 3: return failing_printers().fifo;
  case 4: failing_printers(); return "lp";
  default: return "";
  }
}

std::uint8_t at(const std::uint8_t* data, std::size_t size, std::size_t i) {
  return i < size ? data[i] : 0;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int month_days(int y, int m) {
  static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : DAYS[m - 1];
}

void append_character(std::string& keys, std::uint8_t byte) {
  if (byte == '{') {
    keys += "{{";
    return;
  }
  pc::append_utf8(keys, pc::cp437_to_unicode(byte));
}

} // namespace

std::string fuzz_key_text(const std::uint8_t* data, std::size_t size) {
  // "{idle 0}" is no item at all; it keeps a stream that begins with "--" from reading as an option.
  std::string keys = "{idle 0}";
  int count = 0;
  for (std::size_t i = FUZZ_HEADER; i < size && count < FUZZ_MAX_KEYS; ++i, ++count) {
    const std::uint8_t b = data[i];
    if (b == 0) {
      if (++i >= size) break;
      if (data[i] != 0) append_character(keys, data[i]);
    } else if (b == CLICK || b == DOUBLE_CLICK) {
      const int x = at(data, size, i + 1) * CLICK_X_PER_UNIT, y = at(data, size, i + 2) * CLICK_Y_PER_UNIT;
      i += 2;
      keys += "{click " + std::to_string(x) + " " + std::to_string(y) + (b == DOUBLE_CLICK ? " 2}" : "}");
    } else if (b >= 0x80 && b <= 0x9F) {
      keys += std::string("{") + NAMED_KEYS[b - 0x80] + "}";
    } else if (b >= 0xA0 && b <= 0xBF) {
      keys += "{idle " + std::to_string(b - 0xA0 + 1) + "}";
    } else {
      append_character(keys, b);
    }
  }
  return keys;
}

std::vector<std::string> fuzz_arguments(const std::uint8_t* data, std::size_t size,
                                        const char* program) {
  const std::uint8_t adapter = at(data, size, 0);
  const int year = ((at(data, size, 1) << 8) | at(data, size, 2)) % 10000;
  const int month = at(data, size, 3) % 12 + 1;
  const int day = at(data, size, 4) % month_days(year, month) + 1;
  const int hour = at(data, size, 5) % 24;
  const int minute = at(data, size, 6) % 60;
  const int step = CLOCK_STEPS[at(data, size, 7) % std::size(CLOCK_STEPS)];
  char clock[32];
  std::snprintf(clock, sizeof clock, "%04d-%02d-%02dT%02d:%02d", year, month, day, hour, minute);

  std::vector<std::string> args = {"--program", program, "--display",
                                   adapter_name(adapter % FUZZ_ADAPTER_FIELD), "--clock", clock,
                                   "--clock-step", std::to_string(step)};
  if (std::string(program) == "help") {
    const std::string printer = printer_choice(adapter >> FUZZ_ADAPTER_BITS);
    if (!printer.empty()) {
      args.push_back("--printer");
      args.push_back(printer);
    }
  } else {
    if (adapter & FUZZ_ADAPTER_FIELD) args.push_back("--precise");
    if (const char* longitude = LONGITUDES[(adapter >> (FUZZ_ADAPTER_BITS + 1)) & 3]) {
      args.push_back("--longitude");
      args.push_back(longitude);
    }
  }
  args.push_back(fuzz_key_text(data, size));
  return args;
}

void fuzz_run(const std::uint8_t* data, std::size_t size, const char* program) {
  const ReplayOutcome o = replay_run(fuzz_arguments(data, size, program));
  // 0 at the normal end, 1 when graphics cannot start, 3 when the keys ran out.
  const bool possible_exit = o.exit_code == 0 || o.exit_code == 1 || o.exit_code == KEYS_RAN_OUT;
  if (!possible_exit || o.bells < 0 || o.keys_left < 0) {
    std::fprintf(stderr, "fuzz: impossible outcome: %s\n", o.message.c_str());
    std::abort();
  }
}
