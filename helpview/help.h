// The manual viewer, on whatever backend is installed.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace helpview {

// Room in the line table; a longer manual ends the program (exit code 1) before anything is drawn.
constexpr int HELP_LINE_CAPACITY = 200;
// Characters of one manual line: the inside of the frame, columns 2 to 79.
constexpr int HELP_LINE_WIDTH = 78;
// Manual lines on one page: screen rows 2 to 23.
constexpr int PAGE_LINES = 22;
// Printed lines between two form feeds.
constexpr int PRINT_PAGE_LINES = 60;
// The exit code of a manual that does not fit the line table.
constexpr int EXIT_MANUAL_TOO_LONG = 1;

// The keys that print the manual.
constexpr int PRINT_KEY_UPPER = 'P', PRINT_KEY_LOWER = 'p';

struct HelpText {
  std::array<std::string, HELP_LINE_CAPACITY + 1> help_lines; // numbered from 1; [0] stays empty
  std::int16_t help_line_count;                               // lines in use: 77
  std::string help_footer;                                    // the key-help line of row 25
};

struct ViewerState {
  std::int16_t top_line;       // the manual line on screen row 2
  std::uint16_t last_key;      // read_key's code of the key read last
};

extern HelpText help_text;
extern ViewerState viewer;

// Runs the whole viewer once and returns its exit code.
int run_hemelkam_help();
// Its globals back to zero, as at the start of a run.
void reset_help_state();

// The footer, then the manual appended line by line.
void build_help_lines();
// One more manual line (cut to HELP_LINE_WIDTH characters); the line after the 200th ends the
// program with EXIT_MANUAL_TOO_LONG.
void append_help_line(std::string_view cp437);
// Both console colours: foreground 0..15, background 0..7.
void set_text_colours(int foreground, int background);
// The double-line frame and the footer; once per run.
void draw_help_frame();
// The 22 lines from top_line inside the frame; the cursor waits at column 80, row 25.
void draw_help_page();
// The whole manual to the printer, a form feed after every 60 lines and at the end; the first
// error gives one beep and ends the printing.
void print_help_text();

} // namespace helpview
