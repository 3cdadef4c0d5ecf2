// The three text screens around a run: the driver choice, the intro with the settings, keys and
// planet colours, and the closing text, in the run's language from the catalogue.
#include "texts/screens.h"

#include <string_view>
#include <vector>

#include "platform/console.h"
#include "texts/catalogue.h"

namespace {

// The driver-choice lines: column and row of each, its text from the catalogue.
struct PlacedLine {
  int column, row;
  Text text;
};

constexpr PlacedLine driver_choice_lines[6] = {
    {20, 8, Text::driver_title},   {20, 11, Text::driver_question}, {20, 13, Text::driver_ega},
    {20, 15, Text::driver_vga},    {20, 17, Text::driver_detect},   {20, 24, Text::driver_credit},
};

constexpr char PLANET_BULLET[] = "\xFE";
// The bullets of rows 17..24 are the planets of PLANET_COLOURS, Mercurius to Pluto.
constexpr int FIRST_BULLET_ROW = 17;

// The line of a text of lines, 1-based; empty past its end.
std::string_view line_of(const std::vector<std::string_view>& lines, int n) {
  return n >= 1 && n <= static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(n - 1)]
                                                        : std::string_view();
}

} // namespace

// Light grey on black, set by the caller; every line ends with a line end, so the cursor waits at
// column 1 of row 25 for the choice.
void show_driver_choice_screen() {
  for (const PlacedLine& line : driver_choice_lines) {
    pc::gotoxy(line.column, line.row);
    pc::writeln(text(line.text));
  }
}

// Written in the caller's light grey; then each planet bullet again in its planet's colour; the
// cursor stays after the prompt on row 25.
void show_intro_screen() {
  const std::vector<std::string_view> intro_lines = text_lines(Text::intro);
  for (int row = 1; row <= 24; ++row) {
    pc::gotoxy(1, row);
    pc::write(line_of(intro_lines, row));
  }
  for (int row = FIRST_BULLET_ROW; row <= 24; ++row) {
    pc::gotoxy(1, row);
    pc::textcolor(PLANET_COLOURS[row - FIRST_BULLET_ROW]);
    pc::write(PLANET_BULLET);
  }
  pc::textcolor(7);
  pc::gotoxy(1, 25);
  pc::write(line_of(intro_lines, 25));
}

// Rows 1 and 24 stay blank; the cursor is parked in the bottom-right corner.
void show_closing_screen() {
  pc::textcolor(0);
  pc::textbackground(0);
  pc::clrscr();
  pc::textcolor(7);
  const std::vector<std::string_view> closing_lines = text_lines(Text::closing);
  for (int n = 1; n <= 23; ++n) {
    pc::gotoxy(1, n + 1);
    pc::write(line_of(closing_lines, n));
  }
  pc::gotoxy(1, 25);
  pc::write(text(Text::closing_prompt));
  pc::gotoxy(80, 25);
}
