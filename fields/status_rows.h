// The three status rows under the picture: the text grid over the graphics screen, the row
// buffers, the value formatting and the routines that build and draw the rows.
#pragma once
#include <cstdint>
#include <string>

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
// Characters first..last (from 1) of text into the cells from column on; nothing when last < first.
void draw_text_at(std::string text, int first, int last, std::int16_t column, std::int16_t row);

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
void refresh_date_time_fields();
