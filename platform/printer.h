// The printer. The environment variable HEMELKAM_PRINTER names the target: a device or file path
// gets the bytes unchanged (code page 437); "lp" or "lp:NAME" hands each job to the print spooler
// through the lp command, converted to UTF-8. Without the setting: the spooler when lp exists,
// else /dev/lp0. A path is a name with a "/" in it (./handleiding.txt) or the name of a file or
// device that exists; anything else is a slip ("lp ", a bare word) and names no printer, so that
// the manual never lands in a file of that name.
#pragma once
#include <string>
#include <string_view>

namespace pc {

enum class PrinterKind { None, Path, Spooler };

struct PrinterTarget {
  PrinterKind kind;
  std::string path;        // for Path
  std::string queue;       // for Spooler; empty for the default printer
  std::string problem = {}; // for None from a setting that names no printer: why, in one line
};

// The target that the setting (the value of HEMELKAM_PRINTER, or null when absent) chooses.
PrinterTarget printer_target_from_setting(const char* setting);

// Chooses the target (from the environment, unless a backend set one with printer_set_target).
void printer_open();
void printer_set_target(const PrinterTarget& target);
// The chosen target's problem (empty when it has none), for the program to show before its screen
// starts.
const std::string& printer_problem();
// Each write reports whether it reached the printer.
bool printer_write(std::string_view cp437);
// Ends a print job: the spooler gets the job's bytes now; false when it refuses them.
bool printer_end_job();

void reset_printer();

} // namespace pc
