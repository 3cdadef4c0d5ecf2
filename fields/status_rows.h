// The three status rows under the picture: the text grid over the graphics screen, the row
// buffers, the value formatting and the routines that build and draw the rows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The 19 input fields, in the order of the field cycle.
enum class FieldId : int {
  Latitude = 0, Day, Month, Year, Hour, Minute, FocalLength, ViewDirection, ViewHeight,
  LinearProjection, ShowSun, ShowPlanets, AutoStep, ClockFollow, StepYears, StepMonths, StepDays,
  StepHours, StepMinutes
};
constexpr int FIELD_COUNT = static_cast<int>(FieldId::StepMinutes) + 1;

// How the editor brings a date or time field into its range.
enum class Wrap { None, Day, Month, Hour, Minute };

// Where a field stands in the status rows; columns count from 1.
struct FieldLayout {
  std::int16_t row;
  int first_column;
  int last_column; // equal to first_column for a Y/N field
  bool yes_no;
  Wrap wrap;
};

// In FieldId order.
constexpr FieldLayout FIELD_LAYOUT[FIELD_COUNT] = {
    {23, 11, 13, false, Wrap::None},   // Latitude
    {23, 27, 28, false, Wrap::Day},    // Day
    {23, 30, 31, false, Wrap::Month},  // Month
    {23, 33, 37, false, Wrap::None},   // Year
    {23, 46, 47, false, Wrap::Hour},   // Hour
    {23, 49, 50, false, Wrap::Minute}, // Minute
    {23, 68, 72, false, Wrap::None},   // FocalLength
    {24, 16, 18, false, Wrap::None},   // ViewDirection
    {24, 34, 36, false, Wrap::None},   // ViewHeight
    {24, 59, 59, true, Wrap::None},    // LinearProjection
    {24, 68, 68, true, Wrap::None},    // ShowSun
    {24, 80, 80, true, Wrap::None},    // ShowPlanets
    {25, 17, 17, true, Wrap::None},    // AutoStep
    {25, 29, 29, true, Wrap::None},    // ClockFollow
    {25, 38, 41, false, Wrap::None},   // StepYears
    {25, 50, 51, false, Wrap::None},   // StepMonths
    {25, 58, 59, false, Wrap::None},   // StepDays
    {25, 68, 69, false, Wrap::None},   // StepHours
    {25, 79, 80, false, Wrap::None},   // StepMinutes
};

constexpr const FieldLayout& field_layout(FieldId field) { return FIELD_LAYOUT[static_cast<int>(field)]; }

struct StatusRows {
  std::string row23; // latitude, date, time, focal length
  std::string row24; // view direction, view height, three switches
  std::string row25; // the stepping row on page-flipping displays, else the key-help line
};
extern StatusRows status_rows;
// The row buffers empty, as at the start of a run.
void reset_status_rows();
// The buffer of screen row 23, 24 or 25.
std::string& status_row_buffer(int screen_row);

void move_to_cell(std::int16_t column, std::int16_t row);

// Which characters of a text go where: characters first..last (from 1) into the cells of one
// screen row from column on (both from 1).
struct TextSlot {
  int first, last;
  std::int16_t column, row;
};
// The slot's characters of text into their cells; nothing when last < first. A position beyond
// the text blanks its cell. Each cell is blanked with a full block in colour 0, then its character
// drawn in the colour current on entry, which stays current; cells of the font's width are done
// in one pass of blocks and one of characters, which gives the same pixels.
void draw_text_at(const std::string& text, TextSlot slot);
// The same, cell after cell: the block, then the character, in each cell in turn.
void draw_text_cell_by_cell(const std::string& text, TextSlot slot);
// A field's own characters of its row buffer into its own cells.
constexpr TextSlot field_slot(const FieldLayout& layout) {
  return {layout.first_column, layout.last_column, static_cast<std::int16_t>(layout.first_column),
          layout.row};
}

// The status word ("tekenen", "klaar  ", "stappen", "klok   ") in columns 74-80 of row 23.
constexpr TextSlot STATUS_WORD_SLOT = {.first = 1, .last = 7, .column = 74, .row = 23};
void draw_status_word(std::string_view word, int colour);

// 10^k in 32 bits, for k in 0..9.
std::int32_t power_of_ten(int k);
std::string format_two_digits(int n);
std::string format_zero_padded(std::int32_t value, int n);
std::string format_year_text(std::int32_t year);
std::string format_focal_text(double focal_length);
std::string format_latitude_text(std::int16_t latitude);
std::string build_row23();
void draw_status_rows();
// The three rows again from their buffers, each in full, in the current colour.
void redraw_status_rows();
// The same with draw_text_cell_by_cell.
void redraw_status_rows_cell_by_cell();
// The same on a page just cleared, with the full-screen viewport: the band of the three rows is
// put back from the rendering of the last such drawing when neither the buffers, the colour nor
// the screen changed since, and drawn (and kept) otherwise.
void redraw_status_rows_on_cleared_page();
void refresh_date_time_fields();
