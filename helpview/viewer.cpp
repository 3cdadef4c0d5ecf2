// The viewer: the frame, the page, the keys and the main sequence.
#include <cstddef>
#include <string>

#include "helpview/help.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/printer.h"

namespace helpview {

ViewerState viewer{};

namespace {

constexpr int FRAME_LEFT = 1, FRAME_RIGHT = pc::TEXT_COLUMNS;
constexpr int FRAME_TOP = 1, FRAME_BOTTOM = 24;
constexpr int FOOTER_ROW = pc::TEXT_ROWS;
constexpr int FIRST_TEXT_ROW = FRAME_TOP + 1, LAST_TEXT_ROW = FRAME_BOTTOM - 1;

constexpr char HORIZONTAL_BAR = '\xCD';
constexpr char VERTICAL_BAR = '\xBA';
constexpr char TOP_LEFT = '\xC9', TOP_RIGHT = '\xBB';
constexpr char BOTTOM_LEFT = '\xC8', BOTTOM_RIGHT = '\xBC';

constexpr int BLACK = 0, LIGHT_GREY = 7;

void write_at(int column, int row, std::string_view text) {
  pc::gotoxy(column, row);
  pc::write(text);
}

// Step and clamp top_line for one key: first to line 1, then so that the page stays full.
void move_by_key(int key_code) {
  int top = viewer.top_line;
  switch (key_code) {
  case pc::key::Home: top = 1; break;
  case pc::key::Up: top -= 1; break;
  case pc::key::PgUp: top -= PAGE_LINES; break;
  case pc::key::End: top = help_text.help_line_count; break;
  case pc::key::Down: top += 1; break;
  case pc::key::PgDn: top += PAGE_LINES; break;
  default: break;
  }
  if (top < 1) top = 1;
  const int last_top = help_text.help_line_count - (PAGE_LINES - 1);
  if (top > last_top) top = last_top;
  viewer.top_line = static_cast<std::int16_t>(top);
}

// The manual line shown for a line number; numbers outside the manual show nothing (a manual
// shorter than a page leaves the rows below it empty).
std::string_view line_at(int number) {
  if (number < 1 || number > help_text.help_line_count) return {};
  return help_text.help_lines[static_cast<std::size_t>(number)];
}

void main_sequence() {
  pc::printer_open();
  build_help_lines();
  viewer.top_line = 1;
  draw_help_frame();
  do {
    draw_help_page();
    viewer.last_key = static_cast<std::uint16_t>(pc::read_key());
    move_by_key(viewer.last_key);
    // A key without a character has a code of 128 and more: only the plain letters print.
    if (viewer.last_key == PRINT_KEY_UPPER || viewer.last_key == PRINT_KEY_LOWER)
      print_help_text();
  } while (viewer.last_key != pc::key::Esc);
}

} // namespace

void set_text_colours(int foreground, int background) {
  pc::textcolor(foreground);
  pc::textbackground(background);
}

void draw_help_frame() {
  set_text_colours(BLACK, BLACK);
  pc::clrscr();
  set_text_colours(LIGHT_GREY, BLACK);
  const std::string bar(FRAME_RIGHT - FRAME_LEFT - 1, HORIZONTAL_BAR);
  write_at(FRAME_LEFT + 1, FRAME_TOP, bar);
  write_at(FRAME_LEFT + 1, FRAME_BOTTOM, bar);
  // The right bar is the last character of a field of 79 that starts after the left one.
  std::string side(FRAME_RIGHT - FRAME_LEFT, ' ');
  side.back() = VERTICAL_BAR;
  for (int row = FIRST_TEXT_ROW; row <= LAST_TEXT_ROW; ++row) {
    write_at(FRAME_LEFT, row, std::string_view(&VERTICAL_BAR, 1));
    pc::write(side);
  }
  write_at(FRAME_LEFT, FRAME_TOP, std::string_view(&TOP_LEFT, 1));
  write_at(FRAME_RIGHT, FRAME_TOP, std::string_view(&TOP_RIGHT, 1));
  write_at(FRAME_LEFT, FRAME_BOTTOM, std::string_view(&BOTTOM_LEFT, 1));
  write_at(FRAME_RIGHT, FRAME_BOTTOM, std::string_view(&BOTTOM_RIGHT, 1));
  write_at(1, FOOTER_ROW, help_text.help_footer);
}

void draw_help_page() {
  pc::window(FRAME_LEFT + 1, FIRST_TEXT_ROW, FRAME_RIGHT - 1, LAST_TEXT_ROW);
  set_text_colours(BLACK, BLACK);
  pc::clrscr();
  set_text_colours(LIGHT_GREY, BLACK);
  pc::window(1, 1, pc::TEXT_COLUMNS, pc::TEXT_ROWS);
  for (int row = FIRST_TEXT_ROW; row <= LAST_TEXT_ROW; ++row)
    write_at(FRAME_LEFT + 1, row, line_at(viewer.top_line + row - FIRST_TEXT_ROW));
  pc::gotoxy(pc::TEXT_COLUMNS, pc::TEXT_ROWS);
}

void reset_help_state() {
  help_text = HelpText{};
  viewer = ViewerState{};
}

int run_hemelkam_help() {
  try {
    main_sequence();
  } catch (const pc::ProgramExit& exit) {
    return exit.code;
  }
  return 0;
}

} // namespace helpview
